// Writes the F22's print layouts (the front page, the back-page parts and the two pages of the print
// menu's report control) and the HTML copy's template f222022.htm into a folder, labelled from the
// pages' and the box forms' own declarations:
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
#include "print/FRM22.h"
#include "print/PaginasControl.h"
#include "platform/basic/Ansi.h"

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

// The report-control pages' own identification and refund names.
const QHash<QString, QString>& identificacionControl() {
    static const QHash<QString, QString> e = {
        {QStringLiteral("C_03"), QStringLiteral("RUT")},
        {QStringLiteral("C_01"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("C_02"), QStringLiteral("Apellido materno")},
        {QStringLiteral("C_05"), QStringLiteral("Nombres")},
        {QStringLiteral("C_06_1"), QStringLiteral("Calle")},
        {QStringLiteral("C_06_2"), QStringLiteral("Número")},
        {QStringLiteral("C_06_3"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("C_06_4"), QStringLiteral("Ciudad")},
        {QStringLiteral("C_08"), QStringLiteral("Comuna")},
        {QStringLiteral("C_09"), QStringLiteral("Teléfono")},
        {QStringLiteral("C_53"), QStringLiteral("Región")},
        {QStringLiteral("C_55"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("C_13"), QStringLiteral("Giro")},
        {QStringLiteral("C_14"), QStringLiteral("Código de actividad")},
        {QStringLiteral("C_301"), QStringLiteral("Banco")},
        {QStringLiteral("C_306"), QStringLiteral("Número de cuenta")},
    };
    return e;
}

QString etiquetaCodigo(int codigo, const QHash<int, Linea>& lineas, const QHash<int, QString>& leyendas) {
    const auto l = lineas.find(codigo);
    if (l != lineas.end()) return QStringLiteral("Línea %1  %2").arg(l->numero).arg(l->descripcion);
    return leyendas.value(codigo, QStringLiteral("Código %1").arg(codigo));
}

// A report-control page: identification in the header, every other name a row of one section.
print::PlanLayout planControl(const QString& archivo, const QString& titulo, const QStringList& nombres,
                              const QHash<int, Linea>& lineas, const QHash<int, QString>& leyendas) {
    print::PlanLayout plan;
    plan.lista = archivo;
    plan.titulo = titulo;
    plan.secciones = {QStringLiteral("Pagina")};
    for (const QString& nombre : nombres) {
        if (identificacionControl().contains(nombre)) {
            plan.filas.push_back({nombre, identificacionControl().value(nombre), QString(), 0});
        } else if (rotulosPropios().contains(nombre)) {
            plan.filas.push_back({nombre, rotulosPropios().value(nombre), QString(), 1});
        } else if (nombre.contains(QLatin1Char('_')) && !nombre.startsWith(QLatin1String("C_"))) {
            // One character of a RUT: 650 the accountant's, 903 the legal representative's.
            const QString quien = nombre.startsWith(QLatin1String("650")) ? QStringLiteral("RUT del contador")
                                                                           : QStringLiteral("RUT del representante");
            plan.filas.push_back({nombre, QStringLiteral("%1, carácter %2").arg(quien).arg(nombre.mid(4).toInt()),
                                  nombre.left(3), 1});
        } else {
            const int codigo = codigoDe(nombre);
            plan.filas.push_back({nombre, etiquetaCodigo(codigo, lineas, leyendas), QString::number(codigo), 1});
        }
    }
    return plan;
}

// The HTML copy's template: the F22's lines with their captions, each item's placeholder once.
QByteArray plantillaHtml(const QHash<int, Linea>& lineas, const QHash<int, QString>& leyendas) {
    static const QHash<QString, QString> rotulos = {
        {QStringLiteral("RUT"), QStringLiteral("RUT")},
        {QStringLiteral("PATERNO"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("MATERNO"), QStringLiteral("Apellido materno")},
        {QStringLiteral("NOMBRES"), QStringLiteral("Nombres")},
        {QStringLiteral("301"), QStringLiteral("Banco")},
        {QStringLiteral("306"), QStringLiteral("Número de cuenta")},
        {QStringLiteral("tipo1"), QStringLiteral("Cuenta Corriente")},
        {QStringLiteral("tipo2"), QStringLiteral("Cuenta Vista / Cuenta RUT")},
        {QStringLiteral("tipo3"), QStringLiteral("Cuenta de Ahorro")},
        {QStringLiteral("780"), QStringLiteral("Tipo de cuenta")},
        {QStringLiteral("CALLE"), QStringLiteral("Calle")},
        {QStringLiteral("NUM"), QStringLiteral("Número")},
        {QStringLiteral("DEPTO"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")},
        {QStringLiteral("COMUNA"), QStringLiteral("Comuna")},
        {QStringLiteral("REGION"), QStringLiteral("Región")},
        {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad económica")},
        {QStringLiteral("COD_ACT"), QStringLiteral("Código de actividad")},
        {QStringLiteral("D_POSTAL"), QStringLiteral("Dirección postal")},
        {QStringLiteral("COMUNA_POSTAL"), QStringLiteral("Comuna postal")},
        {QStringLiteral("FONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante legal")},
        {QStringLiteral("RUT_CONTADOR"), QStringLiteral("RUT del contador")},
        {QStringLiteral("RUT_REPRESENTANTE"), QStringLiteral("RUT del representante legal")},
        {QStringLiteral("FECHA"), QStringLiteral("Fecha")},
    };
    const auto escapa = [](QString t) {
        return t.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    };
    QStringList l;
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"es\">") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"windows-1252\">")
      << QStringLiteral("<title>Formulario 22 - Año Tributario 2022</title>")
      << QStringLiteral("<style>body{font-family:Arial,sans-serif;font-size:10pt}table{border-collapse:collapse}"
                        "td{border:1px solid #999;padding:2px 6px}td.c{text-align:center}td.v{text-align:right}"
                        "</style>")
      << QStringLiteral("</head>") << QStringLiteral("<body>")
      << QStringLiteral("<h1>Formulario 22 - Impuestos Anuales a la Renta - Año Tributario 2022</h1>")
      << QStringLiteral("<table>");
    for (const QString& clave : print::clavesHtmlF22()) {
        const bool codigo = clave.front().isDigit() && !rotulos.contains(clave);
        const QString rotulo = codigo ? etiquetaCodigo(clave.toInt(), lineas, leyendas) : rotulos.value(clave);
        l << QStringLiteral("<tr><td>%1</td><td class=\"c\">%2</td><td class=\"v\">$%3$</td></tr>")
                 .arg(escapa(rotulo), codigo ? clave : QString(), clave);
    }
    l << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return platform::basic::toWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool escribeArchivo(const QDir& destino, const QString& nombre, const QByteArray& datos) {
    QFile f(destino.filePath(nombre));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) < 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

bool escribe(const print::PlanLayout& plan, const QDir& destino) {
    QString error;
    const auto layout = print::generaLayout(plan, &error);
    if (!layout) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return escribeArchivo(destino, plan.lista, platform::reports::writeLayout(*layout));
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
    const QHash<int, Linea> lineas = lineasPorCodigo();
    if (!escribe(planControl(QStringLiteral("F22_Anverso_2021.rpt"), QStringLiteral("Formulario 22 - Anverso"),
                             print::nombresAnversoControl(), lineas, leyendas),
                 destino) ||
        !escribe(planControl(QStringLiteral("F22_Reverso_2021.rpt"), QStringLiteral("Formulario 22 - Reverso"),
                             print::nombresReversoControl(), lineas, leyendas),
                 destino))
        return 1;
    if (!escribeArchivo(destino, QStringLiteral("f222022.htm"), plantillaHtml(lineas, leyendas))) return 1;
    return 0;
}
