/*
 * Decides whether a user may run a product and fills a combo with the taxpayers a transfer may
 * choose. The rights check looks the user up in a shared xBase table, and the column it reads
 * depends on the product kind. The combo filler turns product codes into administration ids,
 * passing them through the global gIdProducto, which stays changed afterwards. The login, open
 * taxpayer and tax year also come from globals, so they must be set before the call.
 */
#include "admin/GLCON32.h"

#include <array>

#include "admin/ListContribuyente.h"
#include "common/GLQN32.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/GLBD32.h"
#include "store/modTraBd.h"

namespace admin::glcon32detail {

// The rights column of a product kind; "" for a kind without one.
QString columnaDeTipo(int tipo) {
    switch (tipo) {
        case 0:
        case 10:
            return QStringLiteral("F29");
        case 1:
            return QStringLiteral("CER");
        case 2:
        case 4:
            return QStringLiteral("F22");
        case 3:
            return QStringLiteral("Fut");
        case 6:
            return QStringLiteral("P01");
        case 8:
            return QStringLiteral("P02");
        default:
            return QString();
    }
}

// The administration product id a product code selects; 0 for a code without one.
qint64 idDeCodigo(int codigo) {
    switch (codigo) {
        case 1:
        case 4:
        case 6:
            return 71;
        case 2:
            return 74;
        case 3:
            return 75;
        default:
            return 0;
    }
}

// The one-digit code at a position (0-based); -1 when there is no digit there.
int codigoEn(const QString& codigos, int pos) {
    if (pos >= codigos.size() || !codigos.at(pos).isDigit()) return -1;
    return codigos.at(pos).digitValue();
}

// The RUT of a taxpayer as the combo shows it: without its dash, zero-padded to 9 characters, in
// display form.
QString rutCombo(const QString& ncRut) {
    // "1234567-8" becomes "12345678" and then "012345678", so a shorter RUT reaches FormatearRut
    // at the same width.
    QString compacto = QString(ncRut).remove(u'-').trimmed();
    return FormatearRut(compacto.rightJustified(9, u'0'));
}

}  // namespace admin::glcon32detail

bool UsuarioHabilitado(const QString& usuario, int tipo) {
    namespace xb = platform::xbase;
    const int area = AbrirTablaParReintentando(QStringLiteral("PROPUSUA"), xb::OpenReadOnly);
    if (area < 1) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("No se pudo abrir la base de datos de Propiedades de Usuarios, probablemente "
                           "está en uso por otro usuario. Consulte con su Administrador de Red antes de "
                           "continuar."),
            platform::vbExclamation);
        xb::sx_CloseAll();
        store::terminarPrograma(QStringLiteral("PROPUSUA"));
        return false;
    }
    // The seek below runs on this index, so it must be open first.
    AbrirIndicePar(QStringLiteral("PROPU_01"));
    const QString nombre = usuario.trimmed();
    bool habilitado = true;
    // The key is padded or cut to exactly 8 characters: "ana" gains five blanks, "administrador"
    // becomes "administ". Names alike in their first 8 characters therefore share one row.
    if (xb::sx_Seek(nombre.leftJustified(8, u' ', true)) != 0) {
        const QString columna = admin::glcon32detail::columnaDeTipo(tipo);
        habilitado = !columna.isEmpty() && xb::sx_GetString(columna) == QStringLiteral(" ");
    }
    // Closed before any refusal is shown, so the table is not held open while the message waits
    // for the user.
    xb::sx_Close();
    if (!habilitado) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("El usuario '") + nombre +
                             QStringLiteral("', no está habilitado para ejecutar esta aplicación."),
                         platform::vbExclamation);
        return false;
    }
    return true;
}

bool LlenaComboContribProd(const QString& codigos, platform::forms::ComboBox& combo) {
    using namespace admin::glcon32detail;
    // The third code is read only when the text has at least 8 characters; otherwise it is 0,
    // which selects no id.
    const std::array<int, 3> codigo{codigoEn(codigos, 0), codigoEn(codigos, 3),
                                    codigos.size() > 7 ? codigoEn(codigos, 6) : 0};
    std::array<qint64, 3> idProd{};
    // "2 ,1 ,3 ," gives 74, 71 and 75; "2 ,9 ," gives 74 three times. A first code without an id
    // takes whatever gIdProducto held before the call.
    for (size_t i = 0; i < codigo.size(); ++i) {
        if (const qint64 id = idDeCodigo(codigo[i])) gIdProducto = id;
        idProd[i] = gIdProducto;
    }
    ListContribuyente lista;
    if (!gLoginUsuario.trimmed().isEmpty())
        lista.ContribuyenteID(gIdContribuyente);
    else
        lista.ContribuyenteProd2(idProd[0], idProd[1], idProd[2], gAnioTributario, 1);
    for (const Contribuyente& c : lista) {
        combo.AddItem(rutCombo(c.NC_RUT) + u' ' + c.NC_NOMCORTO.leftJustified(30, u' ', true));
        combo.setItemData(combo.NewIndex(), long(c.ID_CONTRIB));
    }
    // This counts the combo's items, not the list's, so rows left in it by the caller would hide
    // an empty result.
    if (combo.ListCount() == 0) {
        platform::Beep();
        return false;
    }
    return true;
}
