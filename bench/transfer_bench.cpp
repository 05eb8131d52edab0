// The transfer into the F22: clearing every detail of the certificates and tax-planning origins over
// 500 rows in each cleared table and 500 records in each cleared DBF table within 1 s; the wizard's
// opening (template, availability with fake origins, the two Next presses) within 300 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchRoot.h"
#include "platform/xbase/Writer.h"
#include "store/modTraBd.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/modTraspaso.h"
#include "transfer/wizard/frmWizard.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer_bench {

// Measures two paths of the transfer, each over a fixture of its own. For the clearing, a database
// and a set of DBF tables are seeded once and copied aside, and the copy is put back outside the
// timed section, because each run deletes the rows it is there to measure. For the wizard, an
// administration database and the template database are built first, and only the form's life from
// construction to destruction is timed. Both paths go through global state, such as the
// destination product, the registered origins and the open connections, so the set-up order
// matters.
constexpr int kFilas = 500;

QString script(const char* nombre) {
    QFile f(QStringLiteral(QNF22_SOURCE_DIR "/install/PAR/") + QString::fromLatin1(nombre));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The value a record of the benchmark's DBF tables holds in a field: the kinds and Idus the clearing
// looks for, spread over the records.
QVariant valorDbf(const platform::xbase::FieldDef& campo, int i) {
    // The cycle of ten kinds is locked to the last digit of the item number: record 123 gets CAMO
    // with item 023, and each such pair comes back every 100 records, five times in 500.
    static const char* const kTipos[] = {"EMP1", "EMP2", "FOMU", "CAMO", "GLOB", "AMBO", "IUNI", "Li07", "REAF", "OTRO"};
    const QString n = campo.name.toUpper();
    const QString item = QStringLiteral("%1").arg(i % 100, 3, 10, QLatin1Char('0'));
    // The field's length tells apart two uses of one name: six characters take the REAFEC or
    // RETEXE pair, any other length the general kinds. The checks by name come before those by
    // type, so a named field gets its text whatever its type.
    if (n == QLatin1String("TIPOITEM") && campo.length == 6) return i % 2 ? QStringLiteral("REAFEC") : QStringLiteral("RETEXE");
    if (n == QLatin1String("TIPOITEM")) return QString::fromLatin1(kTipos[i % 10]);
    if (n == QLatin1String("NUMITEM") || n == QLatin1String("NUMEMP")) return item;
    if (n == QLatin1String("IDU")) return i % 2 ? QStringLiteral("04") : QStringLiteral("05");
    if (campo.type == 'N' || campo.type == 'F') return i;
    // Dates and logicals get a null value, since neither the counter nor the filler text would
    // suit them.
    if (campo.type == 'D' || campo.type == 'L') return QVariant();
    return QStringLiteral("x");
}

// A taxpayer whose F22 database and F22 DBF folder hold what every clearing routine of origins 2 and 4
// deletes; a copy of both is kept beside them and put back before each measured run.
class BaseLimpieza : public benchsupport::BaseF22Hojas {
public:
    BaseLimpieza()
        : BaseF22Hojas([] {
              for (int i = 0; i < kFilas; ++i) {
                  const QString item = QString::number(i);
                  static const char* const kIdus[] = {"01", "02", "03", "04", "06", "66", "07"};
                  // The seven Idus are split between two tables: EDAXX2018 alternates 01 and 02,
                  // 250 rows each, while EDAXX takes the other five through the offset of 2, 100
                  // rows each.
                  gConexionF22.execute("INSERT INTO EDAXX2018 (IDU, CODIGOF22) VALUES (?, '1')", {kIdus[i % 2]});
                  gConexionF22.execute("INSERT INTO EDAXX (IDU) VALUES (?)", {kIdus[2 + i % 5]});
                  static const char* const kListas[] = {"EMP1", "EMP2", "EMP5", "EMP6", "EMP7", "APVO", "REAP", "APCV", "Li07"};
                  gConexionF22.execute("INSERT INTO EDA99 (Tratmpre, NUMITEM) VALUES (?, ?)", {kListas[i % 9], item});
                  static const char* const kMeses[] = {"AGRI05", "NOAG05", "CONSIM", "GASACT", "APVOLU", "APVOBL", "REAPCV", "APCVOL"};
                  gConexionF22.execute("INSERT INTO EDA00 (TiValMes) VALUES (?)", {kMeses[i % 8]});
                  gConexionF22.execute("INSERT INTO EDA11 (TIPOITEM, NUMITEM) VALUES ('EMP5', ?)", {item});
                  gConexionF22.execute("INSERT INTO EDA15 (TIPOITEM, NUMITEM) VALUES ('EMP7', ?)", {item});
              }
          }) {
        // Leaves listo_ false, so a caller that tests both flags stops here too.
        if (!ok()) return;
        InicializarCatalogoDbf();
        gCarpetaDatosF22 = QFileInfo(platform::files::nativePath(store::rutaBaseF22())).absolutePath() + '/';
        const QString defs = QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/FORM2209");
        QString error;
        // From here on listo_ gathers every step's result, and the && skips the remaining writes
        // after a failure, so error still holds the first reason when it is logged.
        listo_ = platform::xbase::createMissingTables(defs, gCarpetaDatosF22, &error);
        for (const char* t : {"eda00", "eda01", "eda02", "eda03", "eda04", "eda05", "eda06", "eda07", "eda12", "eda13",
                              "eda25", "eda26", "eda34"}) {
            platform::xbase::TableDefinition def;
            listo_ = listo_ && platform::xbase::readTableDefinition(defs + '/' + t + ".def", &def, &error);
            QList<QVariantList> filas;
            for (int i = 0; i < kFilas; ++i) {
                QVariantList fila;
                // Values are built in the order of the definition's fields, so each row lines up
                // with the table's columns.
                for (const platform::xbase::FieldDef& f : def.fields) fila << valorDbf(f, i);
                filas << fila;
            }
            listo_ = listo_ && platform::xbase::appendRecords(gCarpetaDatosF22 + def.fileName, filas, &error);
        }
        if (!listo_) qWarning("%s", qPrintable(error));
        // The database is closed before its file is copied, and stays closed: reponer must run
        // before the first use.
        CerrarBaseF22();
        // The trailing slash is cut off so that the copy becomes a sibling folder, not one inside
        // the folder being copied.
        copia_ = gCarpetaDatosF22.chopped(1) + "_copia";
        copiar(gCarpetaDatosF22, copia_);
    }
    bool listo() const { return listo_; }
    // The database and the tables as they were made.
    void reponer() {
        // Tables and database are both closed before their files are replaced, since Windows
        // refuses to delete a file held open.
        CerrarTablasXBase();
        CerrarBaseF22();
        copiar(copia_, gCarpetaDatosF22);
        AbrirBaseF22();
    }

private:
    static void copiar(const QString& de, const QString& a) {
        QDir().mkpath(a);
        for (const QString& f : QDir(de).entryList(QDir::Files)) {
            // QFile::copy does not overwrite, so the old file has to go first. Subfolders are not
            // copied, and files found only in the destination stay.
            QFile::remove(a + '/' + f);
            QFile::copy(de + '/' + f, a + '/' + f);
        }
    }
    bool listo_ = false;
    QString copia_;
};

void LimpiezaOrigenes2y4(benchmark::State& state) {
    BaseLimpieza base;
    if (!base.ok() || !base.listo()) return state.SkipWithError("no fixture");
    transfer::ProdDestino& d = transfer::gProdDestino();
    // The destination is a global, so it is reset to keep details of an earlier benchmark out of
    // this one.
    d = transfer::ProdDestino();
    d.ID = 1;
    d.AgregarProdOrigen(2, "Certificados");
    // ProdOrigenes takes the position in order of adding, counted from 1, not the origin's number:
    // origin 4, added second, is reached as 2.
    for (short det : {1, 2, 3, 4, 5, 6, 7, 8, 28, 29, 30, 31, 32}) d.ProdOrigenes(1).AgregarDetalle(det, "d", false);
    d.AgregarProdOrigen(4, "Ventrisa");
    for (short det : {1, 2, 4, 5, 6, 7}) d.ProdOrigenes(2).AgregarDetalle(det, "d", false);
    for (auto _ : state) {
        state.PauseTiming();
        base.reponer();
        state.ResumeTiming();
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        // The report's exact text is the only sign of success checked, so a change to that wording
        // makes this benchmark stop with an error.
        if (informe != QStringLiteral("El traspaso terminó exitosamente.")) return state.SkipWithError("transfer failed");
    }
    CerrarTablasXBase();
}
BENCHMARK(LimpiezaOrigenes2y4)->Unit(benchmark::kMillisecond);

void AperturaAsistente(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok()) return state.SkipWithError("no F22 database");
    const QString raiz = platform::files::installRoot();
    QDir().mkpath(raiz + "/PAR");
    QDir().mkpath(raiz + "/BIN");
    QString error;
    bool ok = admin::createAdminDatabase(raiz + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error) &&
              platform::db::createDatabase(raiz + "/PAR/PltTraF2222.mdb",
                                           {script("PltTraF2222.sql"), script("PltTraF2222_seed.sql")}, &error);
    {
        // The inner block closes this connection before the wizard is opened. A negative result
        // from execute counts as failure.
        platform::db::Connection admin;
        ok = ok && admin.open(raiz + "/PAR/BD_QN_ADMIN.mdb") &&
             admin.execute("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                           "NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES "
                           "(1, 0, 0, 0, 0, 1, '12345678-5', 'Pyme Uno', 0, 0)") >= 0;
    }
    for (const char* exe : {"QNF2222.exe", "QNCER22.exe"}) {
        QFile f(raiz + "/BIN/" + exe);
        ok = ok && f.open(QIODevice::WriteOnly);
    }
    if (!ok) return state.SkipWithError("no template");
    gLoginUsuario = "admin";
    transfer::OrigenesTraspaso origenes;
    origenes.disponibleCertificados = [](int, const QString&, QString&, QString&) { return true; };
    // Only details 7 and 8 report companies loaded; the other details answer false.
    origenes.cargaEmpresasCert = [](int, int detalle, const QString&) { return detalle == 7 || detalle == 8; };
    transfer::setOrigenesTraspaso(&origenes);
    for (auto _ : state) {
        transfer::frmWizard w;
        // The origin is set before Load, which has to end on page 5 for the run to count.
        w.xxOrigen = 2;
        w.Load();
        if (w.pasoActual() != 5) return state.SkipWithError("not on page 5");
        w.Unload();
    }
    transfer::setOrigenesTraspaso(nullptr);
    gLoginUsuario.clear();
}
BENCHMARK(AperturaAsistente)->Unit(benchmark::kMillisecond);

}  // namespace transfer_bench
