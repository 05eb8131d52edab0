#pragma once
// What the parameters' windows read as they open, put into a test's root: the IGC tables from the
// shipped GlobalComp.ini, and the PAR tables with the year the windows work on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "parameters/ImpuestoGlobal.h"
#include "platform/xbase/Writer.h"
#include "store/GlobalF22.h"

namespace admintest {

inline void prepararTablasIgc(const QString& raiz) {
    QDir().mkpath(raiz + "/BIN");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QNF22_SOURCE_DIR "/install/BIN/GlobalComp.ini"), raiz + "/BIN/GlobalComp.ini"));
    gRutaBin = raiz + "/BIN/";
    gIdContribuyente = 0;
    CargarTablaIgcPrincipal();
    CargarTablaIgcSecundaria();
}

inline void prepararTablasPar(const QString& raiz) {
    QDir().mkpath(raiz + "/BIN");
    QString error;
    ASSERT_TRUE(platform::xbase::createMissingTables(QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/PAR"),
                                                     raiz + "/PAR", &error))
        << error.toStdString();
    gAnioComercial = 2021;
    gAnioAnteriorTxt = "2021";
    gAnioTributarioTxt = "2022";
}

}  // namespace admintest
