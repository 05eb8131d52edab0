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

HojaMesInstitucion::HojaMesInstitucion(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                       const DeclaracionMesInstitucion& d, QWidget* owner)
    : HojaCajas(hoja, cajas, owner), institucion(d.institucion, *this), d_(d) {
    hist_ = cajasDe<12>("Hist");
    Certif()->setMaxLength(d.largoCertificado);
    QWidget* p = contenedor();
    const int ancho = Hist(0)->Width();
    crearEtiquetasMes(act_, p, 12, {d.leftAct, d.topMes, ancho, Hist(0)->Height()}, d.pasoMes);
    Company = platform::forms::poner<TextBox>(p, "Company", {1305, 600, 3075, 315});
    Company->setText(QStringLiteral("Empresa"));
    Company->setLocked(true);
    Company->DblClick = [this] { elegirInstitucion(); };
    teclaComoDobleClic(*Company);
    Empre = platform::forms::poner<BtnZKchicos>(p, "Empre", {4440, 570, 375, 375},
                                                BtnZKchicos::Properties{true, 3, QStringLiteral("...")});
    Empre->Click = [this] { elegirInstitucion(); };
    const int abajo = d.topMes + 12 * d.pasoMes;
    cmdDetalle = platform::forms::poner<CommandButton>(p, "cmdDetalle", {d.leftTitulo, abajo + 420, 1455, 375});
    BtElim = platform::forms::poner<BtnZK>(p, "BtElim", {d.leftTitulo + 1560, abajo + 420, 1215, 375},
                                           BtnZK::Properties{QStringLiteral("Eliminar"), true, 1});
    // Beside Ok, on its row.
    BtnZK* ok = boton(QStringLiteral("Ok"));
    Calculadora = platform::forms::poner<BtnZKchicos>(p, "Calculadora",
                                                      {ok->Left() + ok->Width() + 120, abajo + 420, 375, 375},
                                                      BtnZKchicos::Properties{true, 4, QString()});
    TotHist = crearTotal(p, "TotHist", {Hist(0)->Left(), abajo, ancho, 255});
    TotAct = crearTotal(p, "TotAct", {d.leftAct, abajo, ancho, 255});
    modo = std::make_unique<ModoMes>(d.modo, *this, *cmdDetalle);
    for (int m = 0; m < 12; ++m) {
        // December's caption becomes the totalised row's, which wraps over two lines.
        const bool ultimo = m == 11;
        auto* l = platform::forms::poner<Label>(
            p, "lblMeses",
            {d.leftTitulo, d.topMes + m * d.pasoMes + 30, ultimo ? Hist(0)->Left() - d.leftTitulo - 30 : 900,
             ultimo ? 510 : 255});
        l->setWordWrap(ultimo);
        l->setAlignment(vbLeftJustify);
        l->setIndex(m + 1);
        l->setCaption(QString::fromLatin1(kTitulosMeses[m]));
        modo->setTituloMes(m, l);
        modo->agregarMes(m, Hist(m));
        modo->agregarMes(m, Act(m));
        act_(m).setBorderStyle(1);
    }
    auto* totales = platform::forms::poner<Label>(p, "lblMeses", {d.leftTitulo, abajo, 900, 255});
    totales->setIndex(d.indiceTotales);
    totales->setCaption(QStringLiteral(" Totales"));
    for (ControlBase* c : std::initializer_list<ControlBase*>{totales, TotHist, TotAct, BtElim, Calculadora,
                                                             boton(QStringLiteral("Ok"))})
        modo->agregarDebajo(c);
    if (!d.detalleArriba) modo->agregarDebajo(cmdDetalle);
    filaTotales = {totales, TotHist, TotAct};
    cmdDetalle->Click = [this] { cmdDetalle_Click(); };
    BtElim->Click = [this] { BtElim_Click(); };
    Calculadora->Click = [this] { Calculadora_Click(); };
    institucion.limpiar = [this] { Limpiar(); };
    institucion.cargar = [this] { TV(); };
}

HojaMesInstitucion::~HojaMesInstitucion() = default;

TextBox* HojaMesInstitucion::Certif() const { return cajaDe("Certif"); }

int HojaMesInstitucion::mesDeCaja(int i) const {
    for (int m = 0; m < 12; ++m)
        if (caja(i) == Hist(m)) return m;
    return -1;
}

void HojaMesInstitucion::cargar() { IV(); }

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
