#pragma once
// Dbx099: the payers list of one list type (EDA99 rows of TRATMPRE, item numbers shown and kept,
// new entries numbered after the highest loaded). The user adds entries and corrects them, never
// deletes one; Aceptar stores the whole list (every row checked before anything is deleted) and
// hands back the current entry's item number and name, closing only when that entry has both.
// ListaEmpresas is the list both pick-lists rest on; Dbx127 is its twin for the mortgage banks.
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

class ListaEmpresas : public HojaGrilla, public ConResultado<ResultadoDbx099> {
public:
    // `mensajeMarca`: the information a key or double click on the mark column shows.
    ListaEmpresas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const char* mensajeMarca,
                  QWidget* owner);
    // The list type whose rows are shown and stored.
    virtual QString tipoLista() const = 0;
    QVariantList valoresClave() const override { return {tipoLista()}; }
    platform::forms::FlexGrid* Companies() const { return GrPartic; }
    void OK_Click();

protected:
    // Ok stores the list first, then closes accepted only on a complete row (OK_Click).
    void alPulsarRol(const QString& nombre) override;
    void prepararCarga() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;
    bool antesDeMarcar(Grilla& g, int fila) override;
    QString mensajeRutInvalido(const Grilla& g, int filaDesde1) const override;

private:
    // The list changed in this showing (any entry loaded counts: the editor took its first cell).
    bool cambiado() const;
    const char* mensajeMarca_;
    int cargadas_ = 0;
};

// The list's grid. The companies list stores an entry with neither RUT nor name as an empty entry
// under its item number; the institutions list leaves it out.
const DeclaracionGrilla& grillaListaEmpresas(bool instituciones);

class Dbx099 : public ListaEmpresas {
public:
    // The list type comes as the opener's property "TipoLista".
    explicit Dbx099(QWidget* owner = nullptr);
    QString tipoLista() const override;
    platform::forms::Label* Tipo() const { return etiqueta("Tipo"); }

protected:
    void cargar() override;
};

}  // namespace worksheets
