#include "engine/AvisosPasada.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>

#include "engine/AccesoMotor.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"

namespace engine {

namespace avisos_pasada_detail {
DiferirAviso& diferidor() {
    static DiferirAviso d;
    return d;
}
AnotarFaltante& anotador() {
    static AnotarFaltante a;
    return a;
}
}  // namespace avisos_pasada_detail

void alTerminarPasada(std::function<void()> mostrar) {
    if (avisos_pasada_detail::diferidor())
        avisos_pasada_detail::diferidor()(std::move(mostrar));
    else
        mostrar();
}

void setDiferirAviso(DiferirAviso diferir) { avisos_pasada_detail::diferidor() = std::move(diferir); }

bool enPasada() { return bool(avisos_pasada_detail::diferidor()); }

void faltaParametro(const QString& texto) {
    if (avisos_pasada_detail::anotador())
        avisos_pasada_detail::anotador()(texto);
    else
        platform::MsgBox(texto, platform::vbExclamation);
}

namespace avisos_pasada_detail {
QSet<QString>& dichos() {
    static QSet<QString> d;
    return d;
}
}  // namespace avisos_pasada_detail

void avisarUnaVez(const QString& clave, const QString& texto) {
    if (avisos_pasada_detail::dichos().contains(clave)) return;
    alTerminarPasada([clave, texto] {
        avisos_pasada_detail::dichos().insert(clave);
        platform::MsgBox(texto, platform::vbInformation);
    });
}

void olvidarAvisosDichos() { avisos_pasada_detail::dichos().clear(); }

namespace avisos_pasada_detail {
QString nombreAviso(int codigo) { return QStringLiteral("AVISO%1").arg(codigo); }

// What a part says, as the store keeps it: both amounts in whole pesos and a digest of the text. It holds
// a "|", so the store keeps it as it is (no number is read out of it).
QString firma(const AvisoCodigo& a) {
    const QByteArray resumen = QCryptographicHash::hash(a.texto.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("%1|%2|%3")
        .arg(QString::number(a.digitado, 'f', 0), QString::number(a.contado, 'f', 0),
             QString::fromLatin1(resumen.left(12)));
}
// The store's value of a pair that says nothing.
const QString kNada = QStringLiteral("0");
}  // namespace avisos_pasada_detail

void avisarPorCodigo(std::span<const int> codigos, const std::vector<AvisoCodigo>& partes) {
    namespace d = avisos_pasada_detail;
    // What each code's pair is to hold now, where it holds something else; and the parts to say.
    std::vector<std::pair<QString, QString>> firmas;
    QStringList nuevas;
    for (const int codigo : codigos) {
        const QString nombre = d::nombreAviso(codigo);
        QString firma = d::kNada;
        const AvisoCodigo* parte = nullptr;
        for (const AvisoCodigo& a : partes)
            if (a.codigo == codigo) parte = &a;
        if (parte) firma = d::firma(*parte);
        if (detalleTexto(nombre, kGrupoAvisos) == firma) continue;
        firmas.emplace_back(nombre, firma);
        if (parte) nuevas << parte->texto;
    }
    if (firmas.empty()) return;
    // Kept as the notice is shown, once the pass has committed: a pass that fails, or the lines a pass
    // runs again (whose notices it says at their second run), keep nothing of it, and a later pass
    // finds the notice still to say.
    alTerminarPasada([firmas, texto = nuevas.join(QStringLiteral("\n\n"))] {
        for (const auto& [nombre, firma] : firmas) GuardarDetalle(nombre, kGrupoAvisos, firma, 1);
        if (!texto.isEmpty()) platform::MsgBox(texto, platform::vbInformation);
    });
}

void setAnotarFaltante(AnotarFaltante anotar) { avisos_pasada_detail::anotador() = std::move(anotar); }

}  // namespace engine
