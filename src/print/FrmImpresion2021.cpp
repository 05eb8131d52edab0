#include "print/FrmImpresion2021.h"

#include <QPointer>
#include <memory>

#include "admin/CargaDatosContribuyente.h"
#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "engine/RecalculoF22.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/forms/Colocar.h"
#include "platform/reports/Report.h"
#include "print/CarpetaExport.h"
#include "print/ListasImpresion.h"
#include "print/PrtMenu.h"
#include "store/Global.h"

namespace print {

using namespace platform::forms;

namespace frm_impresion_detail {

const char* const kRangos[] = {"Línea 1 a la Línea 21", "Línea 22 a la Línea 49", "Línea 50 a la Línea 72",
                               "Línea 73 a la Línea 96"};
constexpr int kAltoTick = 285;
constexpr int kArribaReverso = 2880;

}  // namespace frm_impresion_detail
using namespace frm_impresion_detail;

QString rutaReporte(const QString& nombre) {
    return platform::files::programFolder().trimmed() + QStringLiteral("\\..\\PAR\\") + nombre;
}

FrmImpresion2021::FrmImpresion2021(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FrmImpresion2021"));
    setWidth(9000);
    setHeight(kArribaReverso + 19 * kAltoTick + 960);
    Label1 = ponerEtiqueta(this, {"Label1",
                                  "Seleccione que partes del Formulario desea Imprimir",
                                  {240, 120, 6000, 285},
                                  false,
                                  true});
    Label1->setFontName(QStringLiteral("Arial Narrow"));
    ChKCLompleto = poner<CheckBox>(this, "ChKCLompleto", {240, 480, 3000, 285});
    ChKCLompleto->setCaption(QStringLiteral("F22 Completo"));
    ChKCLompleto->setFontName(QStringLiteral("Arial"));
    ChKCLompleto->Click = [this] { ChKCLompleto_Click(); };
    FraAnverso = poner<Frame>(this, "FraAnverso", {240, 840, 5400, 4 * kAltoTick + 420});
    FraAnverso->setCaption(QStringLiteral("Anverso"));
    FraReverso = poner<Frame>(this, "FraReverso", {240, kArribaReverso, 8520, 19 * kAltoTick + 420});
    FraReverso->setCaption(QStringLiteral("Reverso"));
    for (int i = 0; i < 23; ++i) {
        const bool anverso = i < 4;
        auto* c =
            poner<CheckBox>(anverso ? FraAnverso : FraReverso, "Check1",
                            {120, 300 + (anverso ? i : i - 4) * kAltoTick, anverso ? 5160 : 8280, kAltoTick});
        c->setIndex(i);
        c->setCaption(anverso ? QString::fromUtf8(kRangos[i]) : partesRecuadros()[i - 4].caption);
        c->Click = [this, i] { Check1_Click(i); };
        Check1[i] = c;
    }
    CmdImprimir = new BtnZK(this, BtnZK::Properties{QStringLiteral("Exportar a Pdf"), true, 3});
    CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
    CmdImprimir->Move(5880, 840, 2880, 420);
    CmdImprimir->Click = [this] { CmdImprimir_Click(); };
    // Enter from the ticks runs the export, as the dialog's accepting button.
    setDefaultButton(CmdImprimir);
    BtnZK1 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Destino..."), true, 2});
    BtnZK1->setObjectName(QStringLiteral("BtnZK1"));
    BtnZK1->Move(5880, 1320, 2880, 420);
    BtnZK1->Click = [this] { BtnZK1_Click(); };
    CmdCancelar = new BtnZK(this, BtnZK::Properties{QStringLiteral("Salir"), true, 1});
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->Move(5880, 1800, 2880, 420);
    CmdCancelar->Click = [this] { CmdCancelar_Click(); };
    Barra1 = poner<ProgressBar>(this, "Barra1", {240, 2160, 8520, 240});
    LBLEXP = ponerEtiqueta(this, {"LBLEXP", "Exportando a PDF...", {240, 2460, 8520, 285}});
    // Both show only while a run fills its reports.
    Barra1->setVisible(false);
    LBLEXP->setVisible(false);
}

void FrmImpresion2021::Form_Load() {
    // Every showing starts with the ticks clear.
    ChKCLompleto->setValue(0);
    for (CheckBox* c : Check1) {
        c->setValue(0);
        c->setEnabled(true);  // as laid out, before FrmDisplay decides
    }
    CentraFormulario(*this);
    setCaption(QStringLiteral("Impresión Formulario 22 AT ") + QString::number(gAnioTributario));
    // The checks' verdict is shown by the pass itself; what the export needs is a return computed and
    // kept whole.
    RecalculoF22(true, false);
    guardado_ = engine::ultimaPasadaGuardada();
    FrmDisplay();
}

void FrmImpresion2021::FrmDisplay() {
    const double n = ValorMonto(gRutCarpeta);
    const bool adicional = gImpuestoAdicional;
    const int tipo = gTipoContribuyente;
    const int regimen = gTipoRegimen;
    const auto habilita = [this](std::initializer_list<int> ticks, bool si) {
        for (int i : ticks) Check1[i]->setEnabled(si);
    };
    if (n > 50000000) habilita({0}, false);
    if (adicional) habilita({0}, true);
    habilita({1}, n < 50000000 && !adicional);
    habilita({6, 7}, !(n >= 50000000 && !adicional));
    habilita({5}, !(n >= 50000000 && tipo != 8));
    habilita({8}, regimen == 1 || regimen == 2 || regimen == 3 || regimen == 7);
    habilita({9}, regimen == 1 || regimen == 2 || regimen == 3);
    habilita({10}, regimen == 1 || regimen == 2 || regimen == 7);
    habilita({11}, n > 50000000 && tipo != 10 && (regimen == 1 || regimen == 2));
    if (tipo == 10) habilita({11}, false);
    habilita({12, 14, 15}, regimen == 1 || regimen == 7);
    habilita({13, 16}, regimen == 1);
    habilita({17, 18, 19}, regimen == 2);
    habilita({20, 21}, regimen == 3);
    habilita({22}, n < 50000000);
}

void FrmImpresion2021::Check1_Click(int index) {
    if (Check1[index]->Value() == 0) ChKCLompleto->setValue(0);
}

void FrmImpresion2021::ChKCLompleto_Click() {
    if (ChKCLompleto->Value() != 1) return;
    for (CheckBox* c : Check1) {
        if (c->isEnabled()) c->setValue(1);
    }
}

void FrmImpresion2021::falla(const QString& archivo, const QString& descripcion) {
    Barra1->setVisible(false);
    LBLEXP->setVisible(false);
    platform::MsgBox(platform::files::nativePath(archivo) + QLatin1Char('\n') + descripcion,
                     platform::vbCritical);
}

void FrmImpresion2021::CmdImprimir_Click() {
    CargaDatosContribuyente();
    int marcadas = 0;
    bool anverso = false, reverso = false;
    for (int i = 0; i < 23; ++i) {
        SeleccionImpresion[i] = Check1[i]->Value() == 1 ? 1 : 0;
        marcadas += SeleccionImpresion[i];
        if (SeleccionImpresion[i]) (i < 4 ? anverso : reverso) = true;
    }
    int pagina =
        SeleccionImpresion[0] + SeleccionImpresion[1] + SeleccionImpresion[2] + SeleccionImpresion[3];
    if (marcadas == 0) {
        platform::MsgBox(QStringLiteral("No ha marcado ninguna opción para la impresion"),
                         platform::vbInformation);
        Barra1->setVisible(false);
        LBLEXP->setVisible(false);
        return;
    }
    // A pass that kept nothing (it failed, or a parameter was missing) leaves codes that are no return
    // to hand in; it has already said why.
    if (!guardado_) {
        avisoCorrija();
        return;
    }
    platform::MsgBox(QStringLiteral("Antes de generar el archivo PDF, asegurese de no tener abierto el "
                                    "archivo PDF de la impresión de este RUT"),
                     platform::vbInformation);
    const QString destino = carpetaExport() + QLatin1String(kPdfF22);
    // A folder of the way that leads out of the taxpayer's folder ends the run before anything is
    // written there.
    if (QString fuera, porque; !CreaCarpetaExport(1, &fuera, &porque)) {
        falla(fuera, porque);
        return;
    }
    // Every part is drawn into one document in memory, which replaces the earlier return only once it is
    // whole: however the run ends before, nothing of the earlier return is touched and nothing is left
    // beside it. One document embeds each font once, where files exported part by part and joined
    // embedded them once per part. The part folders that killed runs of that way left go now.
    platform::files::removeAbandonedTemporaryFolders(destino);
    platform::reports::PdfDocument documento(destino);
    platform::reports::Application aplicacion;
    // Opens a layout; a failure is reported and ends the run.
    const auto abre = [&](const QString& reporte) -> std::unique_ptr<platform::reports::Report> {
        const QString ruta = rutaReporte(reporte);
        auto rep = aplicacion.OpenReport(platform::files::nativePath(ruta), 1);
        if (!rep) falla(ruta, aplicacion.errorString());
        return rep;
    };
    if (anverso) {
        auto rep = abre(QStringLiteral("IMPFORM22_2022.rpt"));
        if (!rep) return;
        Barra1->setVisible(true);
        LBLEXP->setVisible(true);
        LBLEXP->setCaption(QStringLiteral("Exportando a PDF.."));
        print::CargaParametrosImpresion2(*rep, SeleccionImpresion, marcadas, Barra1, LBLEXP);
        documento.add(*rep);
        Barra1->setVisible(false);
    }
    LBLEXP->setVisible(false);
    if (reverso) {
        for (const ParteRecuadro& parte : partesRecuadros()) {
            if (SeleccionImpresion[parte.indice] != 1) continue;
            auto rep = abre(parte.reporte);
            if (!rep) return;
            ++pagina;
            QString error;
            if (!CargaParametrosRecuadro(*rep, parte, pagina, marcadas, LBLEXP, &error)) {
                falla(rutaReporte(parte.reporte), error);
                return;
            }
            documento.add(*rep);
        }
    }
    if (!documento.finish()) {
        falla(destino, documento.errorString());
        return;
    }
    // The new return is in place: what earlier runs left beside it can go.
    CreaCarpetaExport(0);
    // One message ends the run, naming the file as it is on disk, where the user will look for it.
    const QString generado =
        QStringLiteral("Pdf generado correctamente: ") + platform::files::nativePath(destino);
    LBLEXP->setCaption(generado);
    LBLEXP->setVisible(true);
    platform::MsgBox(generado, platform::vbInformation);
    LBLEXP->setVisible(false);
}

void FrmImpresion2021::BtnZK1_Click() {
    QString programa = platform::files::programFolder().trimmed();
    programa.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString base = programa + QStringLiteral("\\..\\Ruts");
    base.remove(programa.contains(QLatin1String("Form2222")) ? QStringLiteral("\\Form2222\\..")
                                                             : QStringLiteral("\\BIN\\.."));
    if (QString fuera, porque; !CreaCarpetaExport(1, &fuera, &porque)) {
        falla(fuera, porque);
        return;
    }
    const QString carpeta = base + QLatin1Char('\\') + carpetaRut() + QStringLiteral("\\EXPORT\\") +
                            QString::number(gAnioTributario) + QStringLiteral("\\F22\\");
    // The message names the folder as it is on disk, where the user will look for the file.
    const QString nativa = platform::files::nativePath(carpeta);
    CommonDialog1.InitDir = nativa;
    CommonDialog1.ShowOpen();
    platform::Beep();
    platform::MsgBox(QStringLiteral("Nombre del archivo : F22_2022.pdf") + QChar(10) +
                         QStringLiteral("Directorio de ubicación del archivo : ") + nativa,
                     platform::vbInformation);
}

bool FrmImpresion2021::CargaParametrosImpresion(QString* error) {
    return print::CargaParametrosImpresion(Cry, SeleccionImpresion, Barra1, error);
}

void menImprimirF22_Click(QWidget* owner) {
    static QPointer<FrmImpresion2021> dialogo;
    if (!dialogo) dialogo = new FrmImpresion2021(owner);
    dialogo->Show(vbModal);
}

}  // namespace print
