#pragma once
// A temporary folder with the test layout, and a recording printer installed as the current one
// for the length of a test.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/printing/RecordingPrinter.h"

namespace reportstest {

// Legal paper, 567-twip margins (the page's body runs from 567 to 19593). The header is 300 high;
// "Datos" 240; "Oculta" shows only when MOSTRAR is "1"; "Siguiente" follows; "Grande" (18400 high)
// no longer fits on page 1; "Nueva" starts a page of its own.
inline const char kTestLayout[] =
    "QNRPT 1\n"
    "PAGE legal portrait margins=567,567,567,567\n"
    "SECTION HEADER\n"
    "TEXT x=0 y=0 w=6000 h=300 font=\"Arial\",10,bold align=left color=#000000 \"Encabezado QNF\"\n"
    "LINE x1=0 y1=290 x2=10000 y2=290 color=#000000\n"
    "SECTION Datos\n"
    "TEXT x=0 y=0 w=1800 h=240 font=\"Arial\",9 align=left color=#000000 \"Nombre\"\n"
    "FIELD NOMBRE x=2000 y=0 w=4000 h=240 font=\"Arial\",9 align=left color=#000000 fill=none\n"
    "FIELD C_1024 x=6200 y=0 w=1800 h=240 font=\"Arial\",9 align=right color=#000000 fill=#FFFFFF\n"
    "SECTION Oculta visible=MOSTRAR\n"
    "TEXT x=0 y=0 w=3000 h=2000 font=\"Arial\",9 align=left color=#000000 \"Seccion oculta\"\n"
    "FIELD C_9 x=3000 y=0 w=1800 h=240 font=\"Arial\",9 align=right color=#000000 fill=none\n"
    "SECTION Siguiente\n"
    "TEXT x=0 y=0 w=3000 h=240 font=\"Arial\",9 align=left color=#000000 \"Siguiente linea\"\n"
    "FIELD LARGO x=3000 y=0 w=600 h=240 font=\"Arial\",9 align=left color=#0000FF fill=#FFFF00\n"
    "SECTION Grande\n"
    "BOX x=0 y=0 w=10000 h=18400 color=#000000 fill=none\n"
    "FIELD C_2000 x=500 y=18000 w=1800 h=240 font=\"Times New Roman\",9 align=center color=#000000 fill=none\n"
    "SECTION Nueva newpage\n"
    "FIELD C_3000 x=500 y=0 w=1800 h=240 font=\"Courier New\",9 align=left color=#000000 fill=none\n";

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        layoutPath = dir.filePath(QStringLiteral("F22_IMP1.rpt"));
        QFile f(layoutPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTestLayout);
        f.close();
        auto r = std::make_unique<platform::printing::RecordingPrinter>();
        recording = r.get();
        previous = platform::printing::setCurrent(std::move(r));
    }
    void TearDown() override { platform::printing::setCurrent(std::move(previous)); }

    QTemporaryDir dir;
    QString layoutPath;
    platform::printing::RecordingPrinter* recording = nullptr;
    std::unique_ptr<platform::printing::Printer> previous;
};

}  // namespace reportstest
