#pragma once
// One report layout in memory: the font, size and page margins of a report and the F22 codes it
// shows, each with the parameter field that shows it, its value and its position. The layout adjuster
// applies one to a report and leaves the user's changes in it. Codes are shared, not copied: what the
// list hands out is the stored object itself.
#include <QString>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace print {

struct codigo {
    qint16 Tipo = 0;  // 0 text, 1 number, 2 a mark
    bool Visible = false;
    QString Valor;
    double Arriba = 0;  // the report engine's unit; negative keeps the designed position
    double Izq = 0;
    QString NomParam;
    QString Nombre;
};

class ListCod {
public:
    using Codigo = std::shared_ptr<codigo>;
    // A position (1 for the first code) or a key (compared exactly).
    using Indice = std::variant<int, QString>;

    // Appends a new code, also stored under sKey when it is not empty. A key already in the list throws
    // std::invalid_argument and leaves the list unchanged.
    Codigo Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba, const QString& Valor,
               qint16 Tipo, bool Visible, const QString& sKey = QString());
    // A position outside 1..Count or an unknown key throws std::out_of_range.
    Codigo Item(const Indice& vntIndexKey) const;
    qint32 Count() const { return qint32(codigos_.size()); }
    void Remove(const Indice& vntIndexKey);

    // For-each over the codes in list order.
    std::vector<Codigo>::const_iterator begin() const { return codigos_.begin(); }
    std::vector<Codigo>::const_iterator end() const { return codigos_.end(); }

private:
    size_t posicion(const Indice& i) const;
    std::vector<Codigo> codigos_;
    std::vector<QString> claves_;  // parallel to codigos_; empty for none
};

struct Formulario {
    QString Nombre;
    double MargenIzq = 0;
    double MargenDer = 0;  // the report's top margin
    QString Fuente;
    qint16 FontSize = 9;
    std::shared_ptr<ListCod> Codigos = std::make_shared<ListCod>();
};

}  // namespace print
