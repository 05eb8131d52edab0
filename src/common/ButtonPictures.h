#pragma once
// The pictures of the two image buttons, drawn once with Qt and shared by every instance.
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace button_pictures {
// The picture of a key ("NTipo_1" .. "G2Tipo_3" of the wide button, "Tipo_1" .. "CTipo_3" of the
// small one); a null pixmap for an unknown key.
QPixmap picture(const QString& key);
// The keys of each button, in list order.
const QStringList& largeKeys();
const QStringList& smallKeys();
}  // namespace button_pictures
