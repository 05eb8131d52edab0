#pragma once
// The HTML copy of the F22: an item per key ("104", "RUT", "tipo1" ...) holding the text that replaces
// its placeholder "$key$" in the yearly template, and the copy of a template with the placeholders
// replaced.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace print {

class CodF22 {
public:
    QString Valor() const { return valor_; }
    void setValor(const QString& v) { valor_ = v; }
    QString Numero() const { return numero_; }
    void setNumero(const QString& n) { numero_ = n; }

private:
    QString valor_, numero_;
};

// The item keys in the order LlenarForm adds them (363).
const QStringList& clavesHtmlF22();

class FRM22 {
public:
    // Adds an item under key `numero`; a key already present raises a runtime error (457).
    CodF22& Add(const QString& valor, const QString& numero);
    CodF22& Item(int indice);  // 1-based
    CodF22& Item(const QString& clave);
    int Count() const { return int(items_.size()); }
    void Remove(int indice);
    void Remove(const QString& clave);
    const std::vector<std::unique_ptr<CodF22>>& items() const { return items_; }

    // Empties the collection and adds the items of every key from the code store, the open
    // taxpayer's header and the account type ("TipoCuenta").
    void LlenarForm();
    // Writes `salida` from `plantilla` (Windows-1252 text, a line ending at CR or CR LF), each line
    // with every "$key$" written exactly so replaced, ignoring case, by its item's text ("&nbsp" for
    // an empty one) and ended by CR LF. False without a message when the template cannot be read;
    // False after a critical box with the path and why when the output cannot be written.
    bool GeneraPlano(const QString& plantilla, const QString& salida);

private:
    int posicion(const QString& clave) const;  // 0-based, -1 when absent
    std::vector<std::unique_ptr<CodF22>> items_;
};

// The program's one instance, made on first use.
FRM22& gFRM22();
void liberarFRM22();

}  // namespace print
