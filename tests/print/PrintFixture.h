#pragma once
// An opened taxpayer (F22Fixture) with the identification a run prints, a test layout written on demand
// and the values a loader gave it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "engine/InicializaGlobalesF22.h"
#include "platform/reports/Report.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

namespace printtest {

// A layout that declares `names` as fields, in that order, one a row.
inline QByteArray layoutOf(const QStringList& names) {
    QByteArray out = "QNRPT 1\nPAGE legal portrait margins=567,567,567,567\nSECTION HEADER\nSECTION Datos\n";
    int y = 0;
    for (const QString& n : names) {
        out += QStringLiteral(
                   "FIELD %1 x=0 y=%2 w=3000 h=240 font=\"Arial\",9 align=left color=#000000 fill=none\n")
                   .arg(n)
                   .arg(y)
                   .toUtf8();
        y += 240;
    }
    return out;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        InicializaGlobalesF22();  // the bank list, as the start-up leaves it
        gNombreCorto = QStringLiteral("Juan Pérez");
        gRutDatosContrib = QStringLiteral("12.345.678-5");
        gRutContribuyente = QStringLiteral("12.345.678-5");
        gRutContribFijo = QStringLiteral("12.345.678-5");
        gApellidoPaterno = QStringLiteral("Pérez");
        gApellidoMaterno = QStringLiteral("Soto");
        gNombres = QStringLiteral("Juan");
        gTasaReajustePago = 4.2;
    }
    void TearDown() override {
        for (QString* g : {&gNombreCorto, &gRutDatosContrib, &gRutContribuyente, &gRutContribFijo,
                           &gApellidoPaterno, &gApellidoMaterno, &gNombres, &gFax})
            g->clear();
    }

    // Opens a layout declaring `names`.
    std::unique_ptr<platform::reports::Report> open(const QStringList& names) {
        const QString path = f22.env.tempPath(QStringLiteral("prueba.rpt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(layoutOf(names));
        f.close();
        platform::reports::Application app;
        auto rep = app.OpenReport(path, 1);
        EXPECT_TRUE(rep) << app.errorString().toStdString();
        return rep;
    }
    // Every parameter's value, "<unset>" for one never set.
    static std::vector<std::pair<QString, QString>> values(platform::reports::Report& rep) {
        std::vector<std::pair<QString, QString>> out;
        for (auto& p : rep.ParameterFields())
            out.emplace_back(p.Name(), p.CurrentValue().value_or("<unset>"));
        return out;
    }
    static QString valueOf(platform::reports::Report& rep, const QString& name) {
        auto* p = rep.ParameterField(name);
        return p && p->CurrentValue() ? *p->CurrentValue() : QStringLiteral("<unset>");
    }

public:
    testsupport::F22Fixture f22;
};

}  // namespace printtest

#include <QTextStream>

#include "admin/console/Consola.h"
#include "engine/RecalculoF22.h"
#include "support/DeclaracionCompleta.h"
#include "support/DbAccess.h"

namespace printtest {

inline QString adminDb(const testsupport::F22Fixture& f22) { return f22.env.root() + "/PAR/BD_QN_ADMIN.mdb"; }

// The administration database with the fixture's taxpayer as the console adds it: 12.345.678-5, a
// person in SANTIAGO with the activity 692000 and its business line. `cambios` replaces or adds options
// ("--comuna", "SN P DE ATACAMA").
inline void agregaContribuyente(testsupport::F22Fixture& f22, const std::vector<std::pair<QString, QString>>& cambios = {}) {
    f22.createAdmin();
    std::vector<std::pair<QString, QString>> opciones = {
        {"--rut", "12.345.678-5"},  {"--nombre", "Juan"},         {"--paterno", "Pérez"},
        {"--materno", "Soto"},      {"--direccion", "Calle Uno"}, {"--numero", "123"},
        {"--ciudad", "Santiago"},   {"--region", "13"},           {"--comuna", "SANTIAGO"},
        {"--tipo", "7"},            {"--regimen", "1"},           {"--actividad", "692000"},
        {"--glosa", "Actividades de contabilidad"},               {"--giro", "Asesorías contables"},
        {"--user", "admin"},
    };
    for (const auto& [clave, valor] : cambios) {
        auto o = std::find_if(opciones.begin(), opciones.end(), [&](const auto& p) { return p.first == clave; });
        if (o != opciones.end())
            o->second = valor;
        else
            opciones.emplace_back(clave, valor);
    }
    QStringList args{"--add-taxpayer"};
    for (const auto& [clave, valor] : opciones) args << clave << valor;
    QString out, err;
    QTextStream o(&out), e(&err);
    ASSERT_EQ(admin::console::ejecutar(args, o, e), 0) << err.toStdString();
    gIdContribuyente = testsupport::scalarSql(adminDb(f22), "SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB").toLongLong();
}


// The person 12.345.678-5 (type 1, regime 1) added as the console adds it, every box of the return filled
// and the fresh parameters read. Every box filled breaks the checks that count (balances below zero,
// line 72's rate above its cap, box 6's codes that exclude each other and its balance), and the print
// refuses a return whose pass says so: their answers are set aside (engine::restablecerPasos puts them
// back), and the recalculation's two notices on a return this full are answered. False, with the cause
// given to the test, when a step fails.
inline bool completaParaImprimir(testsupport::F22Fixture& f22) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = admin::console::ejecutar({"--add-taxpayer", "--rut", "12.345.678-5", "--nombre", "Juan",
                                             "--paterno", "Pérez", "--materno", "Soto", "--direccion",
                                             "Calle Uno", "--comuna", "SANTIAGO", "--region", "13", "--tipo",
                                             "1", "--regimen", "1", "--user", "admin"},
                                            o, e);
    EXPECT_EQ(rc, 0) << err.toStdString();
    if (rc != 0) return false;
    gIdContribuyente = testsupport::scalarSql(adminDb(f22), "SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB").toLongLong();
    const bool lleno = testsupport::llenarDeclaracionCompleta();
    EXPECT_TRUE(lleno);
    if (!lleno) return false;
    f22.loadFreshParameters();
    for (const char* paso :
         {"CalcCod79", "val_Linea72", "CalcCod114", "CalcCod755", "ValidaRecuadro6FUT", "val_A13"})
        engine::sustituirPaso(paso, [] { return true; });
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.expectModal([](QWidget&) {}).expectModal([](QWidget&) {});
    return true;
}

}  // namespace printtest

namespace printtest {

// The taxpayer in the administration database too (agregaContribuyente with cambios()), the income year
// 2021 and the program's folder: what the print commands reload and write through.
class TaxpayerPrintTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        agregaContribuyente(f22, cambios());
        gAnioComercial = 2021;
        QDir().mkpath(f22.env.root() + "/BIN");
    }
    virtual std::vector<std::pair<QString, QString>> cambios() const { return {}; }
};

}  // namespace printtest
