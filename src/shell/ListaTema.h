#pragma once
// The help topics database (PAR\Help.mdb, table help) as the help-topics window reads it: a topic
// (Tema) read by its id, and the topics of one query (ListaTema) by help key or by a text in the
// title, for one product and year. Every query opens its own connection and closes it at its end.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" & root & "\PAR\Help.mdb;Jet OLEDB:Database ;" with
// every doubled backslash made single.
QString ConexionBaseAyuda();
// The root followed by "\HELP\", every doubled backslash made single.
QString CarpetaAyuda();

class Tema {
public:
    QString URL;
    QString Ancla;   // column MARCA
    QString Titulo;  // column DESC
    qint16 ID = 0;

    // URL & "#" & Ancla when the anchor is not blank, else URL alone.
    QString Link() const;
    // With a non-zero ID, reads that topic's URL, anchor and title (the last row wins). A failure
    // shows its description and ends normally.
    void Traer();
};

class ListaTema {
public:
    QString Key;
    QString Producto;
    QString Anio;

    // The topics whose help key matches Key (LIKE, no wildcard added) for Producto and Anio, in the
    // order the database gives them. A failure shows its description; the topics read before stay.
    void TraerKey();
    // The topics whose title contains the text (LIKE '%text%') for Producto and Anio.
    void TraerDesc(const QString& texto);

    // Creates a topic and adds it under the key text (without a key when empty); a key already in the
    // collection adds nothing. The new topic is returned all the same.
    std::shared_ptr<Tema> Add(const QString& url, const QString& ancla, const QString& titulo, qint16 id,
                              const QString& clave);
    // By position (1-based, as the collection counts) or by key; nullptr when missing.
    std::shared_ptr<Tema> Item(int indice) const;
    std::shared_ptr<Tema> Item(const QString& clave) const;
    int Count() const { return int(temas_.size()); }
    void Remove(int indice);
    void Remove(const QString& clave);
    void Clear();
    // The topics in the order they were added.
    const std::vector<std::shared_ptr<Tema>>& temas() const { return temas_; }

private:
    void traer(const QString& condicion, const QString& valor);
    std::vector<std::shared_ptr<Tema>> temas_;
    std::vector<QString> claves_;  // the key of each topic ("" for none), same order
};
