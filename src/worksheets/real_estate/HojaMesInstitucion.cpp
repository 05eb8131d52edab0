#include "worksheets/real_estate/HojaMesInstitucion.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/Mensajes.h"

namespace worksheets {

using namespace platform::forms;

std::vector<Etiqueta> etiquetasMesInstitucion(std::vector<Etiqueta> e, const DeclaracionMesInstitucion& d,
                                              const DeclaracionCajas& cajas) {
    Twips hist{};
    for (const Caja& c : cajas.cajas)
        if (qstrcmp(c.nombre, "Hist") == 0 && c.indice == 0) hist = c.lugar;
    const int abajo = d.topMes + 12 * d.pasoMes;
    for (int m = 0; m < 12; ++m)
        e.push_back(figura("Act", {d.leftAct, d.topMes + m * d.pasoMes, hist.width, hist.height}, m));
    const auto total = [](const char* nombre, Twips lugar) {
        return Etiqueta{.nombre = nombre, .caption = "0 ", .lugar = lugar, .alineacion = vbRightJustify};
    };
    e.push_back(total("TotHist", {hist.left, abajo, hist.width, 255}));
    e.push_back(total("TotAct", {d.leftAct, abajo, hist.width, 255}));
    for (int m = 0; m < 12; ++m) {
        const bool ultimo = m == 11;
        e.push_back({.nombre = "lblMeses",
                     .caption = kTitulosMeses[m],
                     .lugar = {d.leftTitulo, d.topMes + m * d.pasoMes + 30,
                               ultimo ? hist.left - d.leftTitulo - 30 : 900, ultimo ? 510 : 255},
                     .ajustada = ultimo,
                     .indice = m + 1});
    }
    e.push_back({.nombre = "lblMeses",
                 .caption = " Totales",
                 .lugar = {d.leftTitulo, abajo, 900, 255},
                 .indice = d.indiceTotales});
    return e;
}

std::vector<Boton> botonesMesInstitucion(const DeclaracionMesInstitucion& d, int izquierdaOk, int tabOk) {
    const int fila = d.topMes + 12 * d.pasoMes + 420;
    return {
        {.nombre = "Ok",
         .caption = "Aceptar",
         .lugar = {izquierdaOk, fila, 1215, 375},
         .rol = RolBoton::AceptarGuarda,
         .tabIndex = tabOk},
        {.nombre = "Empre",
         .caption = "...",
         .lugar = d.lugarEmpre,
         .aspecto = AspectoBoton::Chico,
         .estilo = 3},
        {.nombre = "cmdDetalle",
         .caption = nullptr,
         .lugar = d.detalleArriba ? d.lugarDetalleArriba : Twips{d.leftTitulo, fila, 1455, 375},
         .aspecto = AspectoBoton::Comun},
        botonZK("BtElim", "Eliminar", {d.leftTitulo + 1560, fila, 1215, 375}, 1),
        botonCalculadora({izquierdaOk + 1215 + 120, fila, 375, 375}),
    };
}

Caja cajaInstitucion(const DeclaracionMesInstitucion& d, int tabIndex) {
    return {.nombre = "Company",
            .indice = -1,
            .lugar = d.lugarCompany,
            .tipo = TipoCaja::Texto,
            .tabIndex = tabIndex,
            .hija = d.institucion.lista,
            .teclaEsDobleClic = true};
}

HojaMesInstitucion::HojaMesInstitucion(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                       const DeclaracionMesInstitucion& d, QWidget* owner)
    : HojaCajas(hoja, cajas, owner), institucion(d.institucion, *this), d_(d) {
    hist_ = cajasDe<12>("Hist");
    act_ = etiquetasDe<12>("Act");
    TotHist = etiqueta("TotHist");
    TotAct = etiqueta("TotAct");
    // The readjusted months and the totals overlap the month boxes by a pixel and lie over them, as
    // designed; the month captions and the totals' caption follow them.
    for (Label* l : act_) l->raise();
    for (Label* l : {TotHist, TotAct}) l->raise();
    for (int m = 1; m <= 12; ++m) etiqueta("lblMeses", m)->raise();
    etiqueta("lblMeses", d.indiceTotales)->raise();
    Certif()->setMaxLength(d.largoCertificado);
    Company = cajaDe("Company");
    Empre = declarado<BtnZKchicos>("Empre");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
    modo = std::make_unique<ModoMes>(d.modo, *this, *cmdDetalle);
    for (int m = 0; m < 12; ++m) {
        modo->setTituloMes(m, etiqueta("lblMeses", m + 1));
        modo->agregarMes(m, Hist(m));
        modo->agregarMes(m, Act(m));
    }
    Label* totales = etiqueta("lblMeses", d.indiceTotales);
    for (ControlBase* c : std::initializer_list<ControlBase*>{totales, TotHist, TotAct, BtElim, Calculadora,
                                                             boton(QStringLiteral("Ok"))})
        modo->agregarDebajo(c);
    if (!d.detalleArriba) modo->agregarDebajo(cmdDetalle);
    filaTotales = {totales, TotHist, TotAct};
    institucion.limpiar = [this] { Limpiar(); };
    institucion.cargar = [this] { TV(); };
}

void HojaMesInstitucion::alPulsar(const QString& nombre, int) {
    if (nombre == u"cmdDetalle")
        cmdDetalle_Click();
    else if (nombre == u"BtElim")
        BtElim_Click();
    else if (nombre == u"Empre")
        elegirInstitucion();
    else if (nombre == u"Calculadora")
        Calculadora_Click();
}

// The institution's name opens the institutions list through the pick.
void HojaMesInstitucion::abrirHijaCaja(int i) {
    if (caja(i) == Company)
        elegirInstitucion();
    else
        HojaCajas::abrirHijaCaja(i);
}

HojaMesInstitucion::~HojaMesInstitucion() = default;

TextBox* HojaMesInstitucion::Certif() const { return cajaDe("Certif"); }

int HojaMesInstitucion::mesDeCaja(int i) const {
    for (int m = 0; m < 12; ++m)
        if (caja(i) == Hist(m)) return m;
    return -1;
}

void HojaMesInstitucion::cargar() {
    Company->setLocked(true);
    IV();
}

void HojaMesInstitucion::IV() {
    const DeclaracionFilaMes& f = d_.fila;
    const QVariantList clave = d_.clave(QString());
    // The kind of the rows: the key without its item.
    QString sql = QStringLiteral("SELECT NUMITEM FROM %1 WHERE ").arg(QString::fromLatin1(f.tabla));
    QVariantList params;
    for (int k = 0; k < int(f.claves.size()); ++k) {
        if (QString::fromLatin1(f.claves[size_t(k)]) == QLatin1String("NUMITEM")) continue;
        if (!params.isEmpty()) sql += QStringLiteral(" AND ");
        sql += QString::fromLatin1(f.claves[size_t(k)]) + QStringLiteral(" = ?");
        params << clave[k];
    }
    auto rs = conexion().query(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), params);
    institucion.item = rs.isOpen() && !rs.eof() ? rs.field(0).toString().trimmed() : QString();
    Company->setText(QString());
    TV();
}

void HojaMesInstitucion::TV() {
    const QString item = institucion.item;
    QString nombre;
    bool listada = false;
    if (!item.isEmpty() || d_.primeraDeLaListaSinItem) {
        auto rs = item.isEmpty()
                      ? conexion().query(QStringLiteral("SELECT NOMBRELA FROM EDA99 WHERE TRATMPRE = ? ORDER BY rowid"),
                                         {QString::fromLatin1(d_.tipoLista)})
                      : conexion().query(QStringLiteral("SELECT NOMBRELA FROM EDA99 WHERE NUMITEM = ? AND TRATMPRE = ?"),
                                         {item, QString::fromLatin1(d_.tipoLista)});
        listada = rs.isOpen() && !rs.eof();
        if (listada) nombre = rs.field(0).toString().trimmed();
    }
    if (!listada) {
        aviso(QString::fromUtf8(d_.sinInstitucion));
        // The row of an item no longer listed stays as stored: nothing of it is on screen to save.
        institucion.item.clear();
        elegirInstitucion();
        return;
    }
    Company->setText(nombre);
    const auto fila = item.isEmpty() ? std::nullopt : leerFilaMes(conexion(), d_.fila, d_.clave(item));
    if (!fila) {
        disponer(ModoEntrada::Totalizado);
        Calc();
        return;
    }
    disponer(fila->modo);
    Certif()->setText(fila->extras.value(0).toString().trimmed());
    for (int m = 0; m < 12; ++m) {
        const double v = fila->modo == ModoEntrada::Detalle ? fila->meses[0][size_t(m)] : m == 11 ? fila->anual : 0;
        if (v == 0) continue;
        Hist(m)->setText(textoMonto(std::fabs(v)));
        Act(m)->setCaption(ActualizarMontoTexto(Hist(m)->Text(), m) + u' ');
    }
    cargarFila(*fila);
    Calc();
}

void HojaMesInstitucion::elegirInstitucion() { institucion.elegir(); }

void HojaMesInstitucion::Limpiar() {
    MesActual = -1;
    for (int m = 0; m < 12; ++m) {
        Act(m)->setCaption(QString());
        Hist(m)->setText(QString());
    }
    Certif()->setText(QString());
    limpiarPropio();
    Calc();
}

void HojaMesInstitucion::Calc() {
    if (!enMarcha()) return;
    double hist = 0, act = 0;
    for (int m = 0; m < 12; ++m) {
        hist += ValorMonto(Hist(m)->Text());
        act += ValorMonto(Act(m)->Caption());
    }
    TotHist->setCaption(textoMontoEtiqueta(hist));
    TotAct->setCaption(textoMontoEtiqueta(act));
    calcPropio();
}

void HojaMesInstitucion::entrarCaja(int i) {
    const int m = mesDeCaja(i);
    if (m < 0 || !mesesActivos()) return;
    FocoEnMes = true;
    MesActual = m;
}

bool HojaMesInstitucion::salirMes(int m) {
    TextBox& t = *Hist(m);
    if (ValorMonto(t.Text()) < 0) {
        aviso(QStringLiteral("El valor NO puede ser negativo."));
        t.setText(QString());
        Act(m)->setCaption(QString());
        t.SetFocus();
        Calc();
        return false;
    }
    const int i = indiceDe(QStringLiteral("Hist"), m);
    if (!cajas()->salirPorTipo(i)) return false;
    Act(m)->setCaption(t.Text().trimmed().isEmpty() ? QString() : ActualizarMontoTexto(t.Text(), m) + u' ');
    Calc();
    return true;
}

bool HojaMesInstitucion::salirCaja(int i) {
    // The institution's name is picked, never typed: leaving it changes nothing.
    if (caja(i) == Company) return true;
    const int m = mesDeCaja(i);
    if (m < 0) return HojaCajas::salirCaja(i);
    if (!mesesActivos()) return true;
    return salirMes(m);
}

void HojaMesInstitucion::disponer(ModoEntrada m) {
    modo->disponer(m);
    for (ControlBase* c : filaTotales) c->widget()->setVisible(m == ModoEntrada::Detalle);
}

void HojaMesInstitucion::cmdDetalle_Click() { modo->cambiar(); }

bool HojaMesInstitucion::bloqueaCambioDeModo() const {
    return modo->totalizado() ? ValorMonto(Hist(11)->Text()) != 0 : ValorMonto(TotAct->Caption()) != 0;
}

void HojaMesInstitucion::disponerModo(bool aTotalizado) {
    disponer(aTotalizado ? ModoEntrada::Totalizado : ModoEntrada::Detalle);
}

void HojaMesInstitucion::BtElim_Click() {
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar los datos?"),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) != platform::vbYes)
        return;
    Limpiar();
}

// A value the calculator pasted into the month that had the focus is taken as typed there.
void HojaMesInstitucion::Calculadora_Click() {
    calculadoraSobreMes(*this, FocoEnMes ? MesActual : -1, [this](int m) { salirMes(m); });
}

bool HojaMesInstitucion::grabar() {
    FilaMes f;
    f.modo = modo->modo();
    std::array<double, 12> montos{};
    for (int m = 0; m < 12; ++m) montos[size_t(m)] = std::fabs(ValorMonto(Hist(m)->Text()));
    f.meses = {montos};
    f.anual = montos[11];
    // The certificate as typed (the first extra column of both rows); an empty one is stored empty.
    const QString certificado = Certif()->Text();
    f.extras = {certificado.isNull() ? QStringLiteral("") : certificado};
    completarFila(f);
    return escribirFilaMes(conexion(), d_.fila, d_.clave(institucion.item), f);
}

}  // namespace worksheets
