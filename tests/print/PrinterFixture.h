#pragma once
// A temporary installation with the recording printer installed and scripted printers on it, the
// test service answering messages, and the form family "F22". Window pictures go to
// build/test-output/print/ and fail when blank.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>

#include "platform/ini/Ini.h"
#include "platform/printing/RecordingPrinter.h"
#include "print/PrtWin.h"
#include "print/hkprt.h"
#include "print/prtQN.h"
#include "store/Global.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace printtest {

inline const QString kPngs = QStringLiteral(QNF22_BINARY_DIR "/test-output/print");

// Saves a window's picture and fails when it is blank.
inline void shot(QWidget& w, const QString& name) {
    QDir().mkpath(kPngs);
    const QImage img = w.grab().toImage();
    ASSERT_TRUE(img.save(kPngs + "/" + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 6) << name.toStdString();
}

// A printer that takes every paper size and keeps its own.
class PapelFijo : public platform::printing::RecordingPrinter {
public:
    bool setPaperSize(int) override {
        ++intentos;
        return true;
    }
    int intentos = 0;
};

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(env.root() + "/BIN");
        auto r = std::make_unique<platform::printing::RecordingPrinter>();
        printer = r.get();
        printer->setPrinters({{"HP LaserJet", "HP PCL 6", "ipp://impresora.local/printers/hp"},
                              {"Epson LX-300", "Epson ESC/P", "usb://Epson/LX-300"}},
                             "HP LaserJet");
        previous = platform::printing::setCurrent(std::move(r));
        gCodFormImpresion = "F22";
    }
    void TearDown() override {
        print::reiniciarImpresion();
        gCodFormImpresion.clear();
        platform::printing::setCurrent(std::move(previous));
    }
    // The advice switch for "F22" set to "NO", so that loading the print dialog shows nothing first.
    static void sinAviso() {
        platform::ini::WritePrivateProfileString("ConfigMsgImpre32", "F22", "NO", print::archivoImpresoras());
    }
    static QString ini(const QString& seccion, const QString& clave, const QString& archivo = print::archivoImpresoras()) {
        return platform::ini::GetPrivateProfileString(seccion, clave, "<none>", 255, archivo);
    }

    // Puts a printer that never changes its paper in place of the recording one.
    PapelFijo* papelFijo() {
        auto r = std::make_unique<PapelFijo>();
        r->setPrinters({{"HP LaserJet", "HP PCL 6", "ipp://hp"}}, "HP LaserJet");
        PapelFijo* fijo = r.get();
        printer = fijo;
        platform::printing::setCurrent(std::move(r));
        return fijo;
    }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    platform::printing::RecordingPrinter* printer = nullptr;
    std::unique_ptr<platform::printing::Printer> previous;
};

}  // namespace printtest
