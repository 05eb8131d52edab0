// Writes the F22's print layouts (the front page and the back-page parts) into a folder, labelled from
// the pages' and the box forms' own declarations:
//
//     qnf22-print-layouts install/PAR
//
// A front-page code is labelled by its line ("Línea 13 ...") and printed in that line's range; a code
// no page declares takes "Código n" in the range of the code before it. A box code takes its box
// form's caption where one is declared, else "Código n".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>

#include "boxes/DeclaracionesRecuadros.h"
#include "pages/DeclaracionesPaginas.h"
#include "platform/reports/Layout.h"
#include "print/GeneraLayout.h"
#include "print/ListasImpresion.h"

namespace {

struct Linea {
    int numero;
    QString descripcion;
};

QHash<int, Linea> lineasPorCodigo() {
    QHash<int, Linea> lineas;
    for (const pages::DeclaracionPagina& d : pages::declaracionesPaginas()) {
        QHash<int, QString> descripciones;
        for (const pages::Renglon& r : d.renglones) {
            bool ok = false;
            const int n = QString::fromUtf8(r.numero).toInt(&ok);
            if (ok && !descripciones.contains(n))
                descripciones.insert(n, QString::fromUtf8(r.descripcion).simplified());
        }
        for (const pages::Casilla& c : d.casillas) {
            const int codigo = int(c.codigo);
            if (codigo <= 0 || c.linea <= 0 || lineas.contains(codigo)) continue;
            lineas.insert(codigo, {c.linea, descripciones.value(c.linea)});
        }
    }
    return lineas;
}

QHash<int, QString> leyendasPorCodigo() {
    QHash<int, QString> leyendas;
    for (const auto& cajas : boxes::cajasDeclaradas()) {
        for (const boxes::CajaRecuadro& c : cajas) {
            const int codigo = int(c.carga != boxes::kSinCodigo ? c.carga : c.guarda);
            const QString leyenda = QString::fromUtf8(c.leyenda ? c.leyenda : "").simplified();
            if (codigo > 0 && !leyenda.isEmpty() && !leyendas.contains(codigo))
                leyendas.insert(codigo, leyenda);
        }
    }
    return leyendas;
}

int codigoDe(const QString& nombre) {
    bool ok = false;
    const int c = nombre.startsWith(QLatin1String("C_")) ? nombre.mid(2).toInt(&ok) : 0;
    return ok ? c : 0;
}

int rango(int linea) { return linea <= 21 ? 1 : linea <= 49 ? 2 : linea <= 72 ? 3 : 4; }

const QHash<QString, QString>& identificacion() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("NOMBRE"), QStringLiteral("Nombre o razón social")},
        {QStringLiteral("RUT"), QStringLiteral("RUT")},
        {QStringLiteral("AÑOT"), QStringLiteral("Año tributario")},
        {QStringLiteral("TotalPaginas"), QStringLiteral("Total de páginas")},
        {QStringLiteral("PAGINI"), QStringLiteral("Página")},
        {QStringLiteral("C_01"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("C_02"), QStringLiteral("Apellido materno")},
        {QStringLiteral("C_05"), QStringLiteral("Nombres")},
        {QStringLiteral("C_03_01"), QStringLiteral("RUT, dígito 1")},
        {QStringLiteral("C_03_02"), QStringLiteral("RUT, dígito 2")},
        {QStringLiteral("C_03_03"), QStringLiteral("RUT, dígito 3")},
        {QStringLiteral("C_03_04"), QStringLiteral("RUT, dígito 4")},
        {QStringLiteral("C_03_05"), QStringLiteral("RUT, dígito 5")},
        {QStringLiteral("C_03_06"), QStringLiteral("RUT, dígito 6")},
        {QStringLiteral("C_03_07"), QStringLiteral("RUT, dígito 7")},
        {QStringLiteral("C_03_08"), QStringLiteral("RUT, dígito 8")},
        {QStringLiteral("C_03_DV"), QStringLiteral("RUT, dígito verificador")},
    };
    return e;
}

// Rows with a label of their own that sit in the body.
const QHash<QString, QString>& rotulosPropios() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("C_780_1"), QStringLiteral("Cuenta Corriente")},
        {QStringLiteral("C_780_2"), QStringLiteral("Cuenta Vista / Cuenta RUT")},
        {QStringLiteral("C_780_3"), QStringLiteral("Cuenta de Ahorro")},
        {QStringLiteral("TASAREAJUSTE"), QStringLiteral("Tasa de reajuste")},
        {QStringLiteral("RUT_FORM"), QStringLiteral("RUT")},
        {QStringLiteral("FOLIO"), QStringLiteral("Folio")},
        {QStringLiteral("CALLE"), QStringLiteral("Calle")},
        {QStringLiteral("NUM"), QStringLiteral("Número")},
        {QStringLiteral("OF_O_DPTO"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")},
        {QStringLiteral("COMUNA"), QStringLiteral("Comuna")},
        {QStringLiteral("REGION"), QStringLiteral("Región")},
        {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad económica")},
        {QStringLiteral("ACTIVIDAD_COD"), QStringLiteral("Código de actividad")},
        {QStringLiteral("TELEFONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("CORREO"), QStringLiteral("Correo electrónico")},
    };
    return e;
}

print::PlanLayout planAnverso(const QHash<int, Linea>& lineas) {
    print::PlanLayout plan;
    plan.lista = QStringLiteral("IMPFORM22_2022.rpt");
    plan.titulo = QStringLiteral("Formulario 22 - Impuestos Anuales a la Renta");
    plan.secciones = {QStringLiteral("Seccion_IMP1"), QStringLiteral("Seccion_IMP2"),
                      QStringLiteral("Seccion_IMP3"), QStringLiteral("Seccion_IMP4")};
    plan.seccionesCondicionadas = true;
    int seccion = 1;
    for (const QString& nombre : print::nombresAnverso()) {
        if (plan.secciones.contains(nombre)) continue;  // a section's own condition
        if (identificacion().contains(nombre)) {
            plan.filas.push_back({nombre, identificacion().value(nombre), QString(), 0});
            continue;
        }
        if (rotulosPropios().contains(nombre)) {
            plan.filas.push_back({nombre, rotulosPropios().value(nombre), QString(), seccion});
            continue;
        }
        // The front page prints code 76's amount where the layout names 75.
        const int codigo = nombre == QLatin1String("C_75") ? 76 : codigoDe(nombre);
        const auto l = lineas.find(codigo);
        if (l != lineas.end()) {
            seccion = rango(l->numero);
            plan.filas.push_back({nombre, QStringLiteral("Línea %1  %2").arg(l->numero).arg(l->descripcion),
                                  QString::number(codigo), seccion});
        } else {
            plan.filas.push_back(
                {nombre, QStringLiteral("Código %1").arg(codigo), QString::number(codigo), seccion});
        }
    }
    return plan;
}

print::PlanLayout planRecuadro(const print::ParteRecuadro& parte, const QHash<int, QString>& leyendas) {
    print::PlanLayout plan;
    plan.lista = parte.reporte;
    plan.titulo = QStringLiteral("Formulario 22 - ") + parte.caption;
    plan.secciones = {QStringLiteral("Recuadro")};
    for (const QString& nombre : parte.nombres) {
        if (identificacion().contains(nombre)) {
            plan.filas.push_back({nombre, identificacion().value(nombre), QString(), 0});
        } else if (rotulosPropios().contains(nombre)) {
            plan.filas.push_back({nombre, rotulosPropios().value(nombre), QString(), 1});
        } else {
            const int codigo = codigoDe(nombre);
            plan.filas.push_back({nombre, leyendas.value(codigo, QStringLiteral("Código %1").arg(codigo)),
                                  QString::number(codigo), 1});
        }
    }
    return plan;
}

bool escribe(const print::PlanLayout& plan, const QDir& destino) {
    QString error;
    const auto layout = print::generaLayout(plan, &error);
    if (!layout) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QFile f(destino.filePath(plan.lista));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(platform::reports::writeLayout(*layout)) < 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qnf22-print-layouts <folder>\n");
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    if (!destino.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 1;
    }
    if (!escribe(planAnverso(lineasPorCodigo()), destino)) return 1;
    const QHash<int, QString> leyendas = leyendasPorCodigo();
    for (const print::ParteRecuadro& parte : print::partesRecuadros()) {
        if (!escribe(planRecuadro(parte, leyendas), destino)) return 1;
    }
    return 0;
}
