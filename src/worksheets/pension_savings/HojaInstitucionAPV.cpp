#include "worksheets/pension_savings/HojaInstitucionAPV.h"

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"

namespace worksheets {

using namespace platform::forms;

DeclaracionModoMes modoMesAPV(const char* tituloDiciembre) {
    return modoDetalleEnCero(" Total", kRechazoADetalleValoresEnCero, tituloDiciembre);
}

Caja cajaCertificado(Twips lugar) {
    return {.nombre = "Certif",
            .indice = -1,
            .lugar = lugar,
            .tipo = TipoCaja::Texto,
            .tabIndex = 0,
            .teclado = Teclado::Texto};
}

HojaInstitucionAPV::HojaInstitucionAPV(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                       const DeclaracionFilaMes& fila, const DeclaracionInstitucion& lista,
                                       const char* tipo, QWidget* owner)
    : HojaCajas(hoja, cajas, owner), institucion(lista, *this), fila_(fila), lista_(lista), tipo_(tipo) {
    institucion.limpiar = [this] {
        Certif->setText(QString());
        limpiarMeses();
        Calc();
    };
    institucion.cargar = [this] {
        Company->setText(institucion.nombre);
        cargarFila(leerFila());
        Calc();
    };
}

QString HojaInstitucionAPV::TipoValMes() const { return QString::fromLatin1(tipo_); }

std::optional<FilaMes> HojaInstitucionAPV::leerFila() const {
    return leerFilaMes(gConexionF22, fila_, {TipoValMes()});
}

void HojaInstitucionAPV::cargar() { IVInstitucion(); }

// The institution the stored row names while the list still holds it, else the list's first; with
// an empty list the message of the summary's kind and the pick.
void HojaInstitucionAPV::IVInstitucion() {
    Company->setText(QString());
    institucion.item.clear();
    institucion.nombre.clear();
    const auto fila = leerFila();
    const QString guardado = fila ? fila->extras.value(kItem).toString().trimmed() : QString();
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMITEM, NOMBRELA FROM EDA99 WHERE TRATMPRE = ? ORDER BY NUMITEM ASC"),
        {QString::fromLatin1(lista_.tipoLista)});
    if (rs.isOpen()) {
        auto r = rs;  // NOLINT: the list is walked on a copy of the answer
        bool primera = true;
        while (!r.eof()) {
            const QString item = r.field(0).toString().trimmed();
            if (primera || item == guardado) {
                institucion.item = item;
                institucion.nombre = r.field(1).toString().trimmed();
                primera = false;
                if (item == guardado) break;
            }
            r.moveNext();
        }
    }
    if (institucion.item.isEmpty()) {
        if (gTipoAporteAPV == QLatin1String("INSTITUCION"))
            MostrarMensaje(15);
        else if (gTipoAporteAPV == QLatin1String("REMUNERACION"))
            MostrarMensaje(0);
        Company_DblClick();
        return;
    }
    Company->setMaxLength(50);
    Company->setText(institucion.nombre);
    cargarFila(fila);
    Calc();
}

void HojaInstitucionAPV::Company_DblClick() {
    MesActual = -1;
    institucion.elegir();
}

// Made here, not declared: the worksheets on this part (HojaDepositoAPV, Dbx146) declare their own
// windows and place these through this call; declaring them belongs with those declarations.
void HojaInstitucionAPV::crearControles(Twips company, Twips empre, Twips detalle, Twips elim,
                                        Twips calculadora) {
    Company = poner<TextBox>("Company", company, contenedor());
    Company->setForeColor(0xFF0000);
    Company->DblClick = [this] { Company_DblClick(); };
    teclaComoDobleClic(*Company);
    Empre = new BtnZKchicos(contenedor(), {true, 2, QStringLiteral("V")});
    Empre->setObjectName(QStringLiteral("Empre"));
    Empre->Move(empre.left, empre.top, empre.width, empre.height);
    Empre->Click = [this] { Company_DblClick(); };
    cmdDetalle = ponerBoton("cmdDetalle", "", detalle);
    BtElim = ponerBotonZK("BtElim", "Eliminar", elim, 1);
    Calculadora = new BtnZKchicos(contenedor(), {true, 4, QString()});
    Calculadora->setObjectName(QStringLiteral("Calculadora"));
    Calculadora->Move(calculadora.left, calculadora.top, calculadora.width, calculadora.height);
    Calculadora->Click = [this] { Calculadora_Click(); };
}

void HojaInstitucionAPV::alPulsar(const QString& nombre, int) {
    if (nombre == u"cmdDetalle")
        modo->cambiar();
    else if (nombre == u"BtElim")
        BtElim_Click();
}

bool HojaInstitucionAPV::negativoRechazado(TextBox& t) {
    QString compacto = t.Text();
    compacto.remove(u' ');
    if (platform::basic::Val(compacto) >= 0) return false;
    aviso(QStringLiteral("El valor NO puede ser negativo"));
    t.setText(QString());
    t.setFocus();
    return true;
}

void HojaInstitucionAPV::BtElim_Click() {
    if (!confirmaEliminarDatos(*this)) return;
    MesActual = -1;
    limpiarMeses();
    Certif->setText(QString());
    Calc();
}

void HojaInstitucionAPV::Calculadora_Click() {
    calculadoraSobreMes(*this, MesActual, [this](int m) { Hist_LostFocus(m); });
}

bool HojaInstitucionAPV::escribirFila(FilaMes f, const std::array<int, 12>& d, bool conDias) {
    std::array<int, 6> primeros{}, segundos{};
    for (int i = 0; i < 6; ++i) {
        primeros[size_t(i)] = d[size_t(i)];
        segundos[size_t(i)] = d[size_t(i) + 6];
    }
    f.extras = {institucion.item, Certif->Text().trimmed(),
                conDias ? QVariant(empaquetarDias(primeros)) : QVariant(),
                conDias ? QVariant(empaquetarDias(segundos)) : QVariant()};
    return escribirFilaMes(gConexionF22, fila_, {TipoValMes()}, f);
}

std::array<int, 12> HojaInstitucionAPV::dias(const FilaMes& f) {
    std::array<int, 12> d{};
    const auto a = desempaquetarDias(f.extras.value(kInc).toDouble());
    const auto b = desempaquetarDias(f.extras.value(kCred).toDouble());
    for (int i = 0; i < 6; ++i) {
        d[size_t(i)] = a[size_t(i)];
        d[size_t(i) + 6] = b[size_t(i)];
    }
    return d;
}

}  // namespace worksheets
