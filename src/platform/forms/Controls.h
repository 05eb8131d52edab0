#pragma once
// The controls the program's forms use, under the program's property and event names. A control that
// code looks up among a form's children by its class (findChildren, findChild) carries its own
// meta-object, so that the look-up finds it and never a plain Qt widget of its base class.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <optional>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

// A figure shown whole. A right-aligned box, or right-aligned caption on one line, holds a figure, and
// an amount cut at the box's left edge reads as another amount (".567.890.123" for 1.234.567.890.123).
// When its text is wider than the room the box gives it, the text is drawn condensed, then smaller,
// just enough to show whole (never below kEstrechoMinimo per cent of its width nor kPuntosMinimos
// points); as soon as it fits again the box draws in the font the program gave it, which its font
// properties keep reading and changing meanwhile.
class FuenteQueCabe {
public:
    static constexpr int kEstrechoMinimo = 60;
    static constexpr double kPuntosMinimos = 5;
    // The font that shows `texto` whole in `ancho` pixels, from the design font `f`, condensed down to
    // `estrechoMinimo` per cent before it is made smaller.
    static QFont para(QFont f, const QString& texto, int ancho, int estrechoMinimo = kEstrechoMinimo);
    // The font that shows `texto`, wrapped at its words, whole in `room` pixels: condensed first
    // (down to kEstrechoLineas per cent, a caption staying legible as prose), then smaller.
    static constexpr int kEstrechoLineas = 75;
    static QFont paraLineas(QFont f, const QString& texto, QSize room);
    // Whether a text is a figure: digits with their separators, signed ("-1.234") or in parentheses
    // ("(1.234)"), blanks around it allowed.
    static bool esCifra(const QString& texto);
    // The widget's font changed: by the program (the new design font, true) or by ajustar itself.
    bool fuenteCambiada(const QWidget& w);
    // Draws the widget's text in the font that shows it whole (activo), or in its design font.
    void ajustar(QWidget& w, const QString& texto, int ancho, bool activo,
                 int estrechoMinimo = kEstrechoMinimo);
    // The same for a text wrapped at its words in `room` pixels.
    void ajustarLineas(QWidget& w, const QString& texto, QSize room, bool activo);
    QFont disenada(const QWidget& w) const { return tieneDisenada_ ? disenada_ : w.font(); }

private:
    void poner(QWidget& w, const QFont& base, const QFont& f);
    QFont disenada_;
    bool tieneDisenada_ = false;
    bool ajustando_ = false;
};

// Text box. Change is raised whenever the text really changes, by typing or by code; MaxLength cuts
// what is typed or pasted (not what code sets); a locked box still raises its key events. A key whose
// text a one-line box cannot hold (half of a surrogate pair, a line or paragraph separator) is refused
// with a beep. A box entered any way but by the mouse selects its whole text after its GotFocus, so
// typing replaces the value (the edit-box convention of dialogs); entered by the mouse, the caret stays
// where the click put it.
class TextBox : public Control<QLineEdit> {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void setText(const QString& t);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }  // 0: no limit
    int SelStart() const;
    int SelLength() const;
    QString SelText() const { return selectedText(); }
    void setSelStart(int n);
    void setSelLength(int n);
    void setSelText(const QString& t);
    bool Locked() const override { return isReadOnly(); }
    void setLocked(bool b) override { setReadOnly(b); }
    void enteredByKeys() override { selectAll(); }
    int Alignment() const override;
    void setAlignment(int a) override;
    void setPasswordChar(const QString& c) { setEchoMode(c.isEmpty() ? Normal : Password); }
    // The width, in pixels, the box draws its text in (inside its frame and margins, beside the buttons
    // of its actions); a right-aligned box shows its text whole there (FuenteQueCabe).
    int anchoTexto() const;
    // Fits the text to that width again (after a button was added to the box or taken from it).
    void mostrarEntero();
    // A box that takes a figure whatever its alignment (a grid's editor, which takes each cell in
    // turn) shows one whole as a right-aligned box does; any other text it holds keeps its font.
    void setCifrasEnteras(bool b);
    // Text inserted at once (a paste, a middle click, a drop) is offered whole with the text it would
    // give: refused (or longer than MaxLength), nothing is inserted and the box beeps; taken, it is
    // inserted whole. Unset: the insertion is cut to what MaxLength leaves room for.
    std::function<bool(const QString& textoNuevo)> AdmiteInsercion;
    // Why such an insertion is refused, said at the box beside the beep as a refused key is (empty,
    // or unset: the box's tooltip, which says what the box takes).
    std::function<QString(const QString& textoNuevo)> MotivoRechazo;
    // Raised after code (setText) changed the text, never for typing: whoever keeps a number behind
    // the box hears of a text it did not write itself.
    std::function<void()> CambioPorCodigo;

protected:
    bool acceptsCharacter(QChar c) override;
    void applyBackColor(const QColor& c) override;
    void applyForeColor(const QColor& c) override;
    bool clickFromMouse() const override { return true; }
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QFont designFont() const override { return fuente_.disenada(*this); }

private:
    bool admitsWhole(const QString& nuevo) const;
    // A refused insertion: the beep and, at the box, why.
    void rehusarInsercion(const QString& nuevo);
    FuenteQueCabe fuente_;
    bool cifrasEnteras_ = false;
    int maxLength_ = 0;
    // The length of the text before the edit in progress: an insertion by the mouse (context-menu
    // paste, middle-click, drop) is cut to what MaxLength leaves room for, as typing is.
    int lengthBeforeEdit_ = 0;
    bool settingByCode_ = false;
    bool insertingWhole_ = false;
    QString textBeforeEdit_;
    friend class TextBoxLimit;
};

// Label. Change is raised when the caption changes. A caption written with its number keeps that
// number (Numero) until another caption replaces it, so the figure a label shows is read as the
// number it was written from, never parsed back out of its text.
class Label : public Control<QLabel> {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c);
    void setCaption(const QString& c, double numero);
    std::optional<double> Numero() const { return numero_; }
    int Alignment() const override { return alignment_; }
    void setAlignment(int a) override;
    void setWordWrap(bool b);
    void setAutoSize(bool b);
    void setBorderStyle(int style);  // 0 none, 1 fixed single
    bool focusable() const override { return false; }
    // The width, in pixels, the caption is drawn in (inside its border, margin and indent); a
    // right-aligned caption on one line (a figure, or the heading over one) shows its text whole
    // there (FuenteQueCabe).
    int anchoTexto() const;
    // A layout gives a caption on one line the room its design font takes, not the room of the smaller
    // font it may be drawn in for want of room.
    QSize sizeHint() const override;

protected:
    bool clickFromMouse() const override { return true; }
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QFont designFont() const override { return fuente_.disenada(*this); }

private:
    void mostrarEntero();
    FuenteQueCabe fuente_;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    std::optional<double> numero_;
    void ponerCaption(const QString& c, std::optional<double> numero);
};

class CommandButton : public Control<QPushButton> {
public:
    explicit CommandButton(QWidget* parent = nullptr);
    // The caption as set; shown with the access key the window gave it (setAccessKey) underlined.
    QString Caption() const { return accessKey_.isNull() ? text() : caption_; }
    void setCaption(const QString& c);
    // The letter Alt presses the button with, given by its window (a caption's own "&" is its own).
    QChar AccessKey() const { return accessKey_.isNull() ? teclaDeAcceso(text()) : accessKey_; }
    void setAccessKey(QChar letra);
    // Setting Value to true presses the button (its Click runs).
    void setValue(bool pressed);
    // The default button is pressed by Enter anywhere on the form, the cancel button by Escape.
    void setDefault(bool b);
    void setCancel(bool b);
    bool Default() const;
    bool Cancel() const;
    bool isButton() const override { return true; }
    void press() override { click(); }

private:
    QChar accessKey_;
    QString caption_;
};

// Check box: Value 0 clear, 1 ticked, 2 grey. Click is raised when the value changes, by the user or
// by code (unless the form turns that off).
class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    int Value() const;
    void setValue(int v);

private:
    bool settingByCode_ = false;
};

// Option button; the buttons of one container form one group. Click when it becomes selected.
// Tab enters a group once, on its selected option when that one can take the focus (shown and
// enabled), otherwise on the group's first option in tab order that can; the arrows move along the
// group selecting the option they reach, and Space selects the focused one.
class OptionButton : public Control<QRadioButton> {
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Value() const { return isChecked(); }
    void setValue(bool v);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Puts the group's one Tab stop where Tab must enter it.
    void placeGroupTabStop();
    bool settingByCode_ = false;
};

// Combo box. Style 0: a box the user can type into, with a list; style 2: a list to choose from.
// ListIndex -1 means nothing chosen; setting ListIndex raises Click; AddItem never chooses an item.
class ComboBox : public Control<QComboBox> {
public:
    enum Style { DropdownCombo = 0, DropdownList = 2 };
    explicit ComboBox(QWidget* parent = nullptr, int style = DropdownCombo);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    void setList(int i, const QString& t) { setItemText(i, t); }
    long ItemData(int i) const;
    void setItemData(int i, long data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int i);
    QString Text() const;
    void setText(const QString& t);
    bool Sorted() const { return sorted_; }
    void setSorted(bool b) { sorted_ = b; }

private:
    bool quiet_ = false;
    bool sorted_ = false;
    int newIndex_ = -1;
};

class ListBox : public Control<QListWidget> {
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& item, int index = -1);
    // Appends the items at the end, the i-th with data[i] as its ItemData when there is one, as AddItem
    // would one by one (a sorted list puts each in its place); the list hears of them at once.
    void AddItems(const QStringList& items, const QList<long>& data = {});
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int i) const;
    void setList(int i, const QString& t);
    long ItemData(int i) const;
    void setItemData(int i, long data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int i);
    QString Text() const;
    bool Selected(int i) const;
    void setSelected(int i, bool b);
    int SelCount() const;
    void setMultiSelect(int mode);  // 0 none, 1 simple, 2 extended
    int TopIndex() const;
    void setTopIndex(int i);
    bool Sorted() const { return sorted_; }
    void setSorted(bool b) { sorted_ = b; }

private:
    bool quiet_ = false;
    bool sorted_ = false;
    int newIndex_ = -1;
};

class Frame : public Control<QGroupBox> {
public:
    explicit Frame(QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
    void setBorderStyle(int style) { setFlat(style == 0); }
    bool focusable() const override { return false; }

protected:
    bool clickFromMouse() const override { return true; }
};

// Picture box (also a container) and image; both show a picture file.
class PictureBox : public Control<QLabel> {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    bool LoadPicture(const QString& path);  // false when the file cannot be read
    void Cls() { setPicture(QPixmap()); }
    // Image's Stretch: the picture fills the control.
    void setStretch(bool b) { setScaledContents(b); }
    bool focusable() const override { return false; }

protected:
    bool clickFromMouse() const override { return true; }

private:
    QPixmap picture_;
};
using Image = PictureBox;

// Timer: raises OnTimer every Interval milliseconds while Enabled and Interval > 0.
class Timer : public QObject {
public:
    explicit Timer(QObject* parent = nullptr);
    std::function<void()> OnTimer;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool b);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    // Raises the event now (what the clock would do).
    void fire();

private:
    void update();
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 0;
};

class Slider : public Control<QSlider> {
public:
    explicit Slider(QWidget* parent = nullptr);
    std::function<void()> Scroll;
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    void setMin(int v) { setMinimum(v); }
    void setMax(int v) { setMaximum(v); }
    void setValue(int v) { QSlider::setValue(v); }
    void setSmallChange(int v) { setSingleStep(v); }
    void setLargeChange(int v) { setPageStep(v); }
    void setTickFrequency(int v) { setTickInterval(v); }
};

class ProgressBar : public Control<QProgressBar> {
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value() < minimum() ? minimum() : value(); }
    void setMin(int v) { setMinimum(v); }
    void setMax(int v) { setMaximum(v); }
    void setValue(int v) { QProgressBar::setValue(v); }
    bool focusable() const override { return false; }
};

// A key typed on a box whose figure a window computes (a page's computed box, a worksheet's total): the
// key never reaches the box (tecla becomes 0). Enter answers true: the caller opens the window, and the
// box may refuse again. Any other key is refused with one beep for a run of them (`rechazada` holds the
// box, by `indice`, that refused since it was entered or opened; -1 none) and the box's text stays
// selected, so a number typed on it is never cut by the window opening on its first key.
// The first key of a run refused also shows the box's tooltip at the box, where the user looks, so the
// beep comes with what opens it.
bool teclaCajaQueAbre(TextBox& caja, int indice, int& rechazada, int& tecla);
// Says `texto` at the control, below it (or below `donde`, a part of it such as a grid's cell), where
// the user looks as it refuses something (a key, a paste): the word that goes with the beep. Nothing
// for an empty text.
void decirEnCaja(QWidget& caja, const QString& texto, const QRect& donde = {});

// A box that opens a window looks so before anything is typed, as a lookup field shows its button: a
// small button at its right edge, which opens the window (the box's DblClick) on a click. Once per
// box; marcadaQueAbre tells whether the box carries it.
// A box whose window opens only in some cases takes the look off (abre false) while it opens none.
void marcarCajaQueAbre(TextBox& caja, bool abre = true);
bool marcadaQueAbre(const TextBox& caja);

// A box that refused the value it was left with (its message said why): the focus comes back to it
// (devolverFoco: the box the focus had gone to is neither entered nor left), its text selected, so the
// correction is typed where the refusal was and not in the box after it. Nothing for a locked, hidden
// or disabled box: only what the user typed is corrected there.
void volverACaja(TextBox& caja);

// Enter or Backspace in a typed box shows the box's amount written anew (`texto`) before the key acts.
// A Backspace then deletes what it deletes in any box: the selection (a box entered by Tab has its
// amount selected, so Backspace empties it for a new one), else the digit before the caret, the caret
// kept after the same digits. Enter, which moves on, leaves the caret at the start.
void reescribirAntesDeTecla(TextBox& t, const QString& texto, bool retroceso);

}  // namespace platform::forms
