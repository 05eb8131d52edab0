#pragma once
// Closing the F22 section the main window shows (a page or a box form): before another section is
// shown, before another taxpayer is opened and when the program closes.
//
// The main window tells this module what it shows: the form of the section on screen (its CurFrm)
// and, through the section link, whether its section selector has a chosen item and which form
// belongs to a section index (a form that is not loaded is none).
#include <QString>
#include <functional>

namespace platform::forms {
class Form;
}

namespace engine {

struct SectionLink {
    // True when the main window's section selector has a chosen item.
    std::function<bool()> selectorHasSelection;
    // The loaded form of a section index (1..18), or nullptr.
    std::function<platform::forms::Form*(int section)> loadedSectionForm;
    // Writes the caption of the main window's result label (PagoImp).
    std::function<void(const QString& caption)> setResultCaption;
    // Enables or disables a button of the main window's toolbar by its key; a missing button is left alone.
    std::function<void(const QString& key, bool enabled)> enableToolButton;
    // Puts the section selector on its first entry (when it has any).
    std::function<void()> selectFirstSection;
};
// Installs the main window's link; an empty link means there is no main window (no selection).
void setSectionLink(SectionLink link);
// The toolbar button of a key enabled or disabled through the link (nothing without a main window).
void enableMainToolButton(const QString& key, bool enabled);
void selectFirstMainSection();

// The form of the section on screen (the main window's CurFrm), or nullptr. Not owned.
platform::forms::Form* currentSectionForm();
void setCurrentSectionForm(platform::forms::Form* form);

}  // namespace engine

// Unloads the section on screen: the form CurFrm refers to (then CurFrm is none); when the selector
// has a chosen item, also the form of section gSeccionF22, and gSeccionF22 becomes -1.
void DescargaSeccionF22();

// Writes the result of the return on the main window's result label: "Impuesto a pagar: $" and code 91
// when code 305 is 0 or more, "Devolución $" and code 87 when it is negative (amounts "#,##0;(#,##0)").
// Returns the caption written.
QString MuestraResultadoF22();

namespace engine {
// Back to the run's start: no section form (one still open is closed), no main window's link.
void reiniciarSeccionF22();
}  // namespace engine
