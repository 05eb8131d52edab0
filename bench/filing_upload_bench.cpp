// One whole generation of the upload file for a return of 600 records: both record tables read from
// the code store, the identification reloaded, the file written beside AuxArc2.txt, flushed, checked
// and only then renamed over it (goal at most 100 ms). The second run has identification texts with
// line breaks, a TAB, a combining accent and an emoji, all cleaned on the way.
#include <benchmark/benchmark.h>

#include <QFile>
#include <set>

#include "BenchRoot.h"
#include "admin/CargaDatosContribuyente.h"
#include "common/GLQN32.h"
#include "filing/GeneracionUpload.h"
#include "filing/RegistrosUpload.h"
#include "platform/db/Db.h"

namespace filinguploadbench {

// A taxpayer with its identification and activity, and 584 of the tables' codes holding an amount:
// with names, address, bank and the identification records, 600 records.
class Retorno {
public:
    // Built at the first call and kept until the program ends, so both runs share one installation
    // and the costly seeding happens once.
    static Retorno& get() {
        static Retorno r;
        return r;
    }
    // Sets the identification texts of the taxpayer (street, names, activity line).
    bool textos(const QString& calle, const QString& nombres, const QString& giro) {
        // Works on a connection of its own, closed on return. Only a result of 1 from the update
        // counts as success.
        platform::db::Connection cn;
        return cn.open(platform::files::installRoot() + "/PAR/BD_QN_ADMIN.mdb") &&
               cn.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_CALLE = ?, NC_NOMBRE = ?, NC_GIRO = ? "
                                         "WHERE ID_CONTRIB = ?"),
                          {calle, nombres, giro, id_}) == 1;
    }
    // Puts the global state in place before a run. It is needed each time because the benchmark
    // clears the folder and the taxpayer id and restores the services when it ends.
    bool use() {
        if (!root_.activate()) return false;
        platform::setServices(&services_);
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gIdProducto = 71;
        gIdContribuyente = id_;
        gRutContribuyente = QStringLiteral("09.876.543-2");
        gRutCarpeta = QStringLiteral("09876543");
        gTributaComoPersona = 1;
        filing::gTipoEnvio = filing::kEnvioOriginal;
        // The base left open by earlier work is closed before the folder global points to this
        // taxpayer.
        CerrarBaseF22();
        gCarpetaContribuyente = root_.path() + QStringLiteral("/RUTS/09876543/");
        // The outcome of the seeding, so a failure in the constructor stops every later run too.
        return ok_;
    }

private:
    Retorno()
        : root_([this] {
              platform::db::Connection cn;
              if (!cn.open(platform::files::installRoot() + "/PAR/BD_QN_ADMIN.mdb")) return false;
              cn.execute(
                  QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, "
                                 "ACT_ESTADO) VALUES ('692000', 2022, 'ASESORIAS', 1)"));
              // Read at once, because the next insert on this connection replaces the last id.
              const qint64 actividad = cn.lastInsertId();
              cn.execute(QStringLiteral(
                  "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                  "NC_RUT, "
                  "NC_NOMCORTO, NC_PATERNO, NC_MATERNO, NC_NOMBRE, NC_CALLE, NC_NRO, NC_CIUDAD, NC_GIRO, "
                  "NC_RUTCONT) VALUES (0, 0, 0, 0, 1, '9876543-2', 'MUÑOZ', 'MUÑOZ', 'ALVAREZ', 'MARIA', "
                  "'LOS AROMOS', '1234', 'SANTIAGO', 'ASESORIAS CONTABLES', '7654321-K')"));
              id_ = cn.lastInsertId();
              return cn.execute(
                         QStringLiteral("INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, ANIO) "
                                        "VALUES (?, ?, 2022)"),
                         {id_, actividad}) >= 0;
          }) {
        root_.activate();
        ok_ = benchsupport::nuevaBaseF22(root_.path(), QStringLiteral("09876543"));
        gIdContribuyente = id_;
        // Codes already stored, over both tables: a code that appears in several records is saved
        // once and counts once towards the 584.
        std::set<int> hechos;
        // One transaction for all the codes. The commit is the last term of the && chain below, so
        // it is reached only if every save succeeded.
        platform::db::Transaccion t(gConexionF22);
        // The insert into hechos is the last condition, so identity records and those beyond the
        // limit never enter the set. Odd slots get negative amounts: slot 4 stores 1000 + 4 * 37 =
        // 1148 and slot 5 stores -1185.
        for (auto tabla : {filing::TablaBloque1(), filing::TablaBloque2()})
            for (const filing::FilaRegistro& f : tabla)
                if (f.tipo != filing::TipoRegistro::kIdentidad && hechos.size() < 584 &&
                    hechos.insert(f.codigo).second)
                    ok_ = ok_ && GuardarCodigo(f.codigo, 1, (f.slot % 2 ? -1.0 : 1.0) * (1000 + f.slot * 37));
        ok_ = ok_ &&
              GuardarCodigoTexto(QStringLiteral("301"), 2, QStringLiteral("BANCO DEL ESTADO DE CHILE")) &&
              GuardarCodigoTexto(QStringLiteral("306"), 2, QStringLiteral("12345678")) && t.commit();
        CerrarBaseF22();
    }
    // Declared ahead of root_ because members are initialised in declaration order: root_ receives
    // a lambda that writes id_, and an initialiser running later would set that value back to 0.
    qint64 id_ = 0;
    benchsupport::AdminRoot root_;
    benchsupport::QuietServices services_;
    bool ok_ = false;
};

void BM_GeneraArchivoUpload(benchmark::State& state) {
    Retorno& r = Retorno::get();
    const bool sucios = state.range(0) != 0;
    // The plain texts are written as well, since the shared taxpayer could still hold those of the
    // other run. The accent literal is split in two because the A after \x81 would otherwise be
    // read as another hex digit.
    const bool preparado =
        r.use() && (sucios ? r.textos(QStringLiteral("LOS\r\nAROMOS\t"),
                                      QString::fromUtf8("MARI\xCC\x81"
                                                        "A \xF0\x9F\x98\x80"),
                                      QStringLiteral("ASESORIAS\nCONTABLES"))
                           : r.textos(QStringLiteral("LOS AROMOS"), QStringLiteral("MARIA"),
                                      QStringLiteral("ASESORIAS CONTABLES")));
    if (!preparado) {
        state.SkipWithError("the return could not be prepared");
        return;
    }
    for (auto _ : state) {
        // NoTimbrado is the one outcome accepted here; any other ends the loop and marks the run
        // as failed.
        if (filing::GeneraArchivoUpload() != filing::DesenlaceUpload::NoTimbrado) {
            state.SkipWithError("the generation failed");
            break;
        }
    }
    // The records the file carries, filler records aside.
    QFile archivo(platform::files::nativePath(filing::rutaArchivoUpload()));
    // A line that starts with '1' holds four records of 20 characters after that first one, so k =
    // 2 reads positions 41 to 60. Each comparison adds 1 unless the record is the filler, four
    // zeros and blanks. The count stays 0 if the file can't be opened.
    int registros = 0;
    if (archivo.open(QIODevice::ReadOnly))
        for (const QByteArray& linea : archivo.readAll().split('\n'))
            if (linea.startsWith('1'))
                for (int k = 0; k < 4; ++k) registros += linea.mid(1 + 20 * k, 20) != "0000                ";
    state.counters["registros"] = registros;
    // Undoes what use() set, so that later benchmarks don't start on this taxpayer.
    CerrarBaseF22();
    gCarpetaContribuyente.clear();
    gIdContribuyente = 0;
    benchsupport::restaurarSilencio();
}
// Registers two runs, 0 with the plain texts and 1 with those to be cleaned.
BENCHMARK(BM_GeneraArchivoUpload)->Arg(0)->Arg(1)->ArgName("textos_sucios")->Unit(benchmark::kMillisecond);

}  // namespace filinguploadbench
