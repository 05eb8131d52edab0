#include "platform/forms/Controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImageReader>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/forms/Services.h"

namespace platform::forms {

namespace controls_detail {

// The opener's button of a box that opens a window (marcarCajaQueAbre): its name and its place.
extern const QString kMarcaQueAbre;
void colocarBotonQueAbre(TextBox& caja);

Qt::Alignment horizontal(int a) {
    return a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Where a new item goes in a list kept sorted (case-insensitive, as the lists sorted).
template <class L>
int sortedPosition(const L& list, int count, const QString& item) {
    int i = 0;
    while (i < count && QString::compare(list(i), item, Qt::CaseInsensitive) <= 0) ++i;
    return i;
}

// Whether an edit put more than one character in at once (a paste or a drop, not a typed key): what
// is new between the common start and the common end of the two texts.
bool insertedAtOnce(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start)) ++start;
    qsizetype end = 0;
    while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return after.size() - start - end > 1;
}

// A key's text a one-line box cannot hold: half of a surrogate pair (no character at all) or a line
// or paragraph separator.
bool notForOneLine(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

}  // namespace controls_detail

// Cuts what the user inserts by any means other than typing to the room MaxLength leaves: the part
// inserted ends at the caret, so the characters just before it go. Text set by code never passes here.
class TextBoxLimit final : public QValidator {
public:
    explicit TextBoxLimit(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override {
        if (box_->settingByCode_ || box_->insertingWhole_) return Acceptable;
        if (box_->AdmiteInsercion && controls_detail::insertedAtOnce(box_->textBeforeEdit_, input)) {
            if (box_->admitsWhole(input)) return Acceptable;
            box_->rehusarInsercion(input);
            return Invalid;
        }
        const int max = box_->maxLength_;
        const int before = box_->lengthBeforeEdit_;
        const int length = int(input.size());
        if (max <= 0 || length <= max || length <= before) return Acceptable;
        const int excess = std::min(length - max, length - before);
        const int cut = std::min(excess, pos);
        input.remove(pos - cut, cut);
        pos -= cut;
        return Acceptable;
    }

private:
    TextBox* box_;
};

// --- FuenteQueCabe ---

namespace controls_detail {
// From the design font `f`, which does not show the text: condensed down to `estrechoMinimo` per
// cent, the letters keeping their height, and so their legibility, the longest; then smaller at that
// width, never below FuenteQueCabe::kPuntosMinimos points.
template <class Cabe>
QFont fuenteQueCabe(QFont f, int estrechoMinimo, const Cabe& cabe) {
    for (int estrecho = 95; estrecho >= estrechoMinimo; estrecho -= 5) {
        f.setStretch(estrecho);
        if (cabe(f)) return f;
    }
    double puntos = f.pointSizeF();
    if (puntos <= 0) return f;  // a font sized in pixels keeps its size
    while (puntos - 0.5 >= FuenteQueCabe::kPuntosMinimos) {
        puntos -= 0.5;
        f.setPointSizeF(puntos);
        if (cabe(f)) return f;
    }
    return f;
}
}  // namespace controls_detail

QFont FuenteQueCabe::para(QFont f, const QString& texto, int ancho, int estrechoMinimo) {
    // One pixel more: a line edit keeps room for its caret after the text, or scrolls the text.
    const auto cabe = [&](const QFont& g) {
        return std::ceil(QFontMetricsF(g).horizontalAdvance(texto)) + 1 <= ancho;
    };
    if (texto.isEmpty() || cabe(f)) return f;
    return controls_detail::fuenteQueCabe(f, estrechoMinimo, cabe);
}

QFont FuenteQueCabe::paraLineas(QFont f, const QString& texto, QSize room) {
    // As the label lays a wrapped caption out: whole words on each line, a word longer than the line
    // standing out of it.
    const auto cabe = [&](const QFont& g) {
        const QRect r = QFontMetrics(g).boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                     Qt::AlignLeft | Qt::TextWordWrap, texto);
        return r.width() <= room.width() && r.height() <= room.height();
    };
    if (texto.trimmed().isEmpty() || room.isEmpty() || cabe(f)) return f;
    return controls_detail::fuenteQueCabe(f, kEstrechoLineas, cabe);
}

bool FuenteQueCabe::esCifra(const QString& texto) {
    QStringView s = QStringView(texto).trimmed();
    if (s.startsWith(u'(') && s.endsWith(u')'))
        s = s.mid(1, s.size() - 2);
    else if (s.startsWith(u'-') || s.startsWith(u'+'))
        s = s.mid(1);
    bool digito = false;
    for (QChar ch : s) {
        if (ch.isDigit())
            digito = true;
        else if (ch != u'.' && ch != u',')
            return false;
    }
    return digito;
}

bool FuenteQueCabe::fuenteCambiada(const QWidget& w) {
    if (ajustando_) return false;
    disenada_ = w.font();
    tieneDisenada_ = true;
    return true;
}

void FuenteQueCabe::ajustar(QWidget& w, const QString& texto, int ancho, bool activo, int estrechoMinimo) {
    const QFont base = disenada(w);
    poner(w, base,
          activo && !texto.contains(QLatin1Char('\n')) ? para(base, texto, ancho, estrechoMinimo) : base);
}

void FuenteQueCabe::ajustarLineas(QWidget& w, const QString& texto, QSize room, bool activo) {
    const QFont base = disenada(w);
    poner(w, base, activo ? paraLineas(base, texto, room) : base);
}

void FuenteQueCabe::poner(QWidget& w, const QFont& base, const QFont& f) {
    if (f == w.font() && f.stretch() == w.font().stretch()) return;
    if (!tieneDisenada_) {
        disenada_ = base;
        tieneDisenada_ = true;
    }
    ajustando_ = true;
    w.setFont(f);
    ajustando_ = false;
}

// --- TextBox ---

TextBox::TextBox(QWidget* parent) : Control<QLineEdit>(parent) {
    setTakesEnter(true);
    // A line edit takes 32767 characters from the start, the platform's edit box's limit; setting it
    // again would lay the (empty) text out again for every box a window makes.
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new TextBoxLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        mostrarEntero();
        lengthBeforeEdit_ = int(text().size());
        textBeforeEdit_ = text();
        // Whoever keeps the box's number hears of a text code wrote before the window's own handler.
        if (settingByCode_ && CambioPorCodigo) CambioPorCodigo();
        raiseEvent(Change);
    });
}

void TextBox::setText(const QString& t) {
    // Setting the same text changes nothing and raises nothing.
    if (t == text()) return;
    settingByCode_ = true;
    QLineEdit::setText(t);
    settingByCode_ = false;
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TextBox::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }
void TextBox::setSelStart(int n) { setCursorPosition(qBound(0, n, int(text().size()))); }
void TextBox::setSelLength(int n) {
    const int start = SelStart();
    if (n <= 0)
        setCursorPosition(start);
    else
        setSelection(start, qMin(n, int(text().size()) - start));
}
void TextBox::setSelText(const QString& t) {
    settingByCode_ = true;
    insert(t);
    settingByCode_ = false;
}

int TextBox::Alignment() const {
    const auto a = QLineEdit::alignment();
    return a & Qt::AlignRight ? vbRightJustify : a & Qt::AlignHCenter ? vbCenter : vbLeftJustify;
}
void TextBox::setAlignment(int a) {
    QLineEdit::setAlignment(controls_detail::horizontal(a) | Qt::AlignVCenter);
    mostrarEntero();
}

int TextBox::anchoTexto() const {
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this);
    const QMargins m = textMargins();
    // The line edit's own margin on each side of its text.
    constexpr int kMargenLinea = 2;
    // The opener's button keeps its room with the right text margin; the button of any action put in
    // the line edit's own way stands inside the contents too, beside the text, with a quarter of a small
    // icon's width of margin: the text is painted in what they all leave.
    int botones = 0;
    const int margenBoton = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) / 4;
    for (const QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(this) && b->objectName() != controls_detail::kMarcaQueAbre)
            botones += b->width() + margenBoton;
    return r.width() - m.left() - m.right() - 2 * kMargenLinea - botones;
}

void TextBox::setCifrasEnteras(bool b) {
    cifrasEnteras_ = b;
    mostrarEntero();
}

void TextBox::mostrarEntero() {
    const QString texto = displayText();
    fuente_.ajustar(*this, texto, anchoTexto(),
                    echoMode() == Normal &&
                        (Alignment() == vbRightJustify || (cifrasEnteras_ && FuenteQueCabe::esCifra(texto))));
}

void TextBox::changeEvent(QEvent* e) {
    Control<QLineEdit>::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        if (fuente_.fuenteCambiada(*this)) mostrarEntero();
    } else if (e->type() == QEvent::StyleChange) {
        mostrarEntero();
    }
}

void TextBox::resizeEvent(QResizeEvent* e) {
    Control<QLineEdit>::resizeEvent(e);
    controls_detail::colocarBotonQueAbre(*this);
    mostrarEntero();
}

// A full box refuses the key with a beep, as the platform's edit box does at its limit: the user
// hears that the name or number stops there instead of finding it cut later.
bool TextBox::acceptsCharacter(QChar) {
    if (maxLength_ <= 0 || isReadOnly()) return true;
    if (text().size() - selectedText().size() < maxLength_) return true;
    Beep();
    return false;
}

void TextBox::applyBackColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}
void TextBox::applyForeColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

bool TextBox::admitsWhole(const QString& nuevo) const {
    return (maxLength_ <= 0 || nuevo.size() <= maxLength_) && AdmiteInsercion(nuevo);
}

void TextBox::rehusarInsercion(const QString& nuevo) {
    platform::Beep();
    const QString motivo = MotivoRechazo ? MotivoRechazo(nuevo) : QString();
    decirEnCaja(*this, motivo.isEmpty() ? ToolTipText() : motivo);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (!isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        controls_detail::notForOneLine(e->text())) {
        platform::Beep();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste) && (maxLength_ > 0 || AdmiteInsercion) && !isReadOnly()) {
        const QString clip = QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        e->accept();
        if (AdmiteInsercion) {
            // Taken whole or refused.
            const int desde = hasSelectedText() ? selectionStart() : cursorPosition();
            const QString nuevo = text().left(desde) + clip + text().mid(desde + selectedText().size());
            if (!admitsWhole(nuevo)) {
                rehusarInsercion(nuevo);
                return;
            }
            insertingWhole_ = true;
            insert(clip);
            insertingWhole_ = false;
            return;
        }
        // A paste keeps only what fits.
        const int room = maxLength_ - int(text().size() - selectedText().size());
        if (room > 0) insert(clip.left(room));
        if (clip.size() > std::max(room, 0)) Beep();
        return;
    }
    Control<QLineEdit>::keyPressEvent(e);
}

// --- Label ---

Label::Label(QWidget* parent) : Control<QLabel>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAlignment(vbLeftJustify);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& c, double numero) { ponerCaption(c, numero); }

void Label::setCaption(const QString& c) { ponerCaption(c, std::nullopt); }

void Label::ponerCaption(const QString& c, std::optional<double> numero) {
    // The number is the caption's before anyone hears of the change.
    numero_ = numero;
    if (c == text()) return;
    setText(c);
    if (autoSize_) adjustSize();
    mostrarEntero();
    raiseEvent(Change);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    QLabel::setAlignment(controls_detail::horizontal(a) | Qt::AlignTop);
    mostrarEntero();
}

void Label::setWordWrap(bool b) {
    QLabel::setWordWrap(b);
    mostrarEntero();
}

void Label::setAutoSize(bool b) {
    autoSize_ = b;
    if (b) adjustSize();
    mostrarEntero();
}

void Label::setBorderStyle(int style) {
    setFrameStyle(style ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    mostrarEntero();
}

int Label::anchoTexto() const {
    const int m = margin();
    QRect r = contentsRect().adjusted(m, m, -m, -m);
    // A bordered caption keeps half an "x" between its text and the border on the aligned side.
    int sangria = indent();
    if (sangria < 0 && frameWidth()) sangria = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (sangria > 0) r.setWidth(r.width() - sangria);
    return r.width();
}

QSize Label::sizeHint() const {
    QSize s = Control<QLabel>::sizeHint();
    if (wordWrap() || text().isEmpty()) return s;
    // The label's own hint measures the font it is drawn in, which a width too small for the caption
    // made smaller: asked again with that hint, a layout would keep it small for good.
    const QFont diseno = fuente_.disenada(*this);
    const QFontMetricsF dibujada(font()), disenada(diseno);
    const int falta = int(std::ceil(disenada.horizontalAdvance(text())) + 1 -
                          std::floor(dibujada.horizontalAdvance(text())));
    if (falta > 0) s.rwidth() += falta;
    s.setHeight(std::max(s.height(), int(std::ceil(disenada.height())) + 2 * (frameWidth() + margin())));
    return s;
}

// A caption shows whole rather than cut at its edge. A right-aligned caption on one line is a figure (or
// a heading over one); any other one-line caption is prose, measured for the platform's font, which
// ours may draw a few pixels wider, so it is condensed only as far as prose stays legible. A wrapped
// caption shows whole on the lines its height holds, rather than cut at its top and foot.
void Label::mostrarEntero() {
    if (wordWrap()) {
        const int m = margin();
        fuente_.ajustarLineas(*this, text(), contentsRect().adjusted(m, m, -m, -m).size(), !autoSize_);
        return;
    }
    fuente_.ajustar(
        *this, text(), anchoTexto(), !autoSize_,
        alignment_ == vbRightJustify ? FuenteQueCabe::kEstrechoMinimo : FuenteQueCabe::kEstrechoLineas);
}

void Label::changeEvent(QEvent* e) {
    Control<QLabel>::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        if (fuente_.fuenteCambiada(*this)) mostrarEntero();
    } else if (e->type() == QEvent::StyleChange) {
        mostrarEntero();
    }
}

void Label::resizeEvent(QResizeEvent* e) {
    Control<QLabel>::resizeEvent(e);
    mostrarEntero();
}

// --- CommandButton ---

CommandButton::CommandButton(QWidget* parent) : Control<QPushButton>(parent) {
    // Enter on a focused button presses it, in any window.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { raiseEvent(Click); });
}

void CommandButton::setValue(bool pressed) {
    if (pressed) click();
}

void CommandButton::setCaption(const QString& c) {
    caption_ = c;
    setText(accessKey_.isNull() ? c : conTeclaDeAcceso(c, accessKey_));
}

void CommandButton::setAccessKey(QChar letra) {
    if (accessKey_.isNull()) caption_ = text();
    accessKey_ = letra;
    setText(letra.isNull() ? caption_ : conTeclaDeAcceso(caption_, letra));
}

void CommandButton::setDefault(bool b) {
    if (Form* f = form())
        f->setDefaultButton(b ? this : (f->DefaultButton() == this ? nullptr : f->DefaultButton()));
}
void CommandButton::setCancel(bool b) {
    if (Form* f = form())
        f->setCancelButton(b ? this : (f->CancelButton() == this ? nullptr : f->CancelButton()));
}
bool CommandButton::Default() const {
    Form* f = form();
    return f && f->DefaultButton() == this;
}
bool CommandButton::Cancel() const {
    Form* f = form();
    return f && f->CancelButton() == this;
}

// --- CheckBox / OptionButton ---

CheckBox::CheckBox(QWidget* parent) : Control<QCheckBox>(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::stateChanged, this, [this] {
        Form* f = form();
        if (settingByCode_ && f && !f->ClickOnValueSet()) return;
        raiseEvent(Click);
    });
}

int CheckBox::Value() const {
    switch (checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void CheckBox::setValue(int v) {
    if (v == 2) setTristate(true);
    settingByCode_ = true;
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    settingByCode_ = false;
}

OptionButton::OptionButton(QWidget* parent) : Control<QRadioButton>(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        placeGroupTabStop();
        Form* f = form();
        if (settingByCode_ && f && !f->ClickOnValueSet()) return;
        raiseEvent(Click);
    });
}

// Tab enters a group of options on its selected one, however it was selected (by the user or by
// code); Qt leaves the stop on the option that last had the focus, so an option selected by code, or
// one left behind when the focus went elsewhere, was never reached. A selected option that cannot
// take the focus (disabled or hidden: a "none" choice kept for the stored value) must not leave the
// group unreachable, so the stop goes to the first option that can; it moves again whenever an
// option is enabled, disabled, shown or hidden.
void OptionButton::placeGroupTabStop() {
    if (!autoExclusive() || !parentWidget()) return;
    auto group = parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    group.removeIf([](OptionButton* o) { return !o->autoExclusive() || !o->TabStop(); });
    std::stable_sort(group.begin(), group.end(),
                     [](OptionButton* a, OptionButton* b) { return a->TabIndex() < b->TabIndex(); });
    const auto usable = [](OptionButton* o) { return !o->isHidden() && o->isEnabled(); };
    OptionButton* stop = nullptr;
    for (OptionButton* o : group)
        if (o->isChecked() && usable(o)) stop = o;
    if (!stop)
        for (OptionButton* o : group)
            if (usable(o)) {
                stop = o;
                break;
            }
    if (!stop) return;
    for (OptionButton* o : group) {
        const Qt::FocusPolicy p = o->focusPolicy();
        o->setFocusPolicy(Qt::FocusPolicy(o == stop ? (p | Qt::TabFocus) : (p & ~Qt::TabFocus)));
    }
}

void OptionButton::focusOutEvent(QFocusEvent* e) {
    Control<QRadioButton>::focusOutEvent(e);
    placeGroupTabStop();
}

void OptionButton::changeEvent(QEvent* e) {
    Control<QRadioButton>::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) placeGroupTabStop();
}

bool OptionButton::event(QEvent* e) {
    const bool r = Control<QRadioButton>::event(e);
    if (e->type() == QEvent::Show || e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
        placeGroupTabStop();
    return r;
}

// An arrow selects the option it moves to, as it does from a selected one: entered on an option that
// is not selected (the selected one disabled), the arrows still choose.
void OptionButton::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool flecha = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
    Control<QRadioButton>::keyPressEvent(e);
    if (!flecha || !autoExclusive()) return;
    auto* llegada = dynamic_cast<OptionButton*>(QApplication::focusWidget());
    if (llegada && llegada != this && llegada->parentWidget() == parentWidget() && !llegada->isChecked())
        llegada->click();
}

void OptionButton::setValue(bool v) {
    settingByCode_ = true;
    // The selected button of a group clears only with the group's exclusivity lifted for the moment.
    const bool exclusivo = autoExclusive();
    if (!v && exclusivo) setAutoExclusive(false);
    setChecked(v);
    if (!v && exclusivo) setAutoExclusive(true);
    settingByCode_ = false;
}

// --- ComboBox ---

ComboBox::ComboBox(QWidget* parent, int style) : Control<QComboBox>(parent) {
    setEditable(style == DropdownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!quiet_ && i >= 0) raiseEvent(Click);
    });
    if (lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!quiet_) raiseEvent(Change);
        });
}

void ComboBox::AddItem(const QString& item, int index) {
    const int before = currentIndex();
    const QString editText = isEditable() ? currentText() : QString();
    if (index < 0 || index > count())
        index = sorted_
                    ? controls_detail::sortedPosition([this](int i) { return itemText(i); }, count(), item)
                    : count();
    quiet_ = true;
    insertItem(index, item);
    // Adding never chooses an item: the first item added to an empty list would otherwise be chosen.
    if (before < 0) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(editText);
    }
    quiet_ = false;
    newIndex_ = index;
}

void ComboBox::RemoveItem(int index) {
    quiet_ = true;
    const QString editText = isEditable() ? currentText() : QString();
    const bool wasCurrent = index == currentIndex();
    removeItem(index);
    if (wasCurrent) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(editText);
    }
    quiet_ = false;
}

void ComboBox::Clear() {
    quiet_ = true;
    clear();
    if (isEditable()) setEditText(QString());
    quiet_ = false;
    newIndex_ = -1;
}

long ComboBox::ItemData(int i) const { return static_cast<long>(itemData(i, Qt::UserRole).toLongLong()); }
void ComboBox::setItemData(int i, long data) { QComboBox::setItemData(i, qlonglong(data), Qt::UserRole); }

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= count()) throw std::out_of_range("Invalid property value");
    setCurrentIndex(i);
    if (i == -1 && isEditable()) setEditText(QString());
}

QString ComboBox::Text() const { return currentText(); }

void ComboBox::setText(const QString& t) {
    if (isEditable()) {
        if (t == currentText()) return;
        quiet_ = true;
        setEditText(t);
        quiet_ = false;
        raiseEvent(Change);
        return;
    }
    // A list: the text chooses the item that has it.
    const int i = findText(t, Qt::MatchFixedString);
    if (i < 0) throw std::invalid_argument("Text property is read-only");
    setCurrentIndex(i);
}

// --- ListBox ---

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!quiet_ && r >= 0) raiseEvent(Click);
    });
}

void ListBox::AddItem(const QString& item, int index) {
    if (index < 0 || index > count())
        index = sorted_ ? controls_detail::sortedPosition([this](int i) { return List(i); }, count(), item)
                        : count();
    quiet_ = true;
    insertItem(index, item);
    quiet_ = false;
    newIndex_ = index;
}

void ListBox::AddItems(const QStringList& items, const QList<long>& data) {
    if (sorted_) {
        for (int i = 0; i < items.size(); ++i) {
            AddItem(items[i]);
            if (i < data.size()) setItemData(newIndex_, data[i]);
        }
        return;
    }
    if (items.isEmpty()) return;
    const int primero = count();
    quiet_ = true;
    insertItems(primero, items);
    {
        // The data is not shown: the view, which has the new rows still to lay out, needs no word of it.
        const QSignalBlocker mudo(model());
        for (int i = 0; i < data.size() && i < items.size(); ++i)
            item(primero + i)->setData(Qt::UserRole, qlonglong(data[i]));
    }
    quiet_ = false;
    newIndex_ = count() - 1;
}

void ListBox::RemoveItem(int index) {
    quiet_ = true;
    delete takeItem(index);
    quiet_ = false;
}

void ListBox::Clear() {
    quiet_ = true;
    clear();
    quiet_ = false;
    newIndex_ = -1;
}

QString ListBox::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}
void ListBox::setList(int i, const QString& t) {
    if (QListWidgetItem* it = item(i)) it->setText(t);
}
long ListBox::ItemData(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? static_cast<long>(it->data(Qt::UserRole).toLongLong()) : 0;
}
void ListBox::setItemData(int i, long data) {
    if (QListWidgetItem* it = item(i)) it->setData(Qt::UserRole, qlonglong(data));
}

void ListBox::setListIndex(int i) {
    if (i < -1 || i >= count()) throw std::out_of_range("Invalid property value");
    setCurrentRow(i);
    if (i == -1) clearSelection();
}

QString ListBox::Text() const { return List(currentRow()); }

bool ListBox::Selected(int i) const {
    const QListWidgetItem* it = item(i);
    return it && it->isSelected();
}
void ListBox::setSelected(int i, bool b) {
    if (QListWidgetItem* it = item(i)) it->setSelected(b);
}
int ListBox::SelCount() const { return int(selectedItems().size()); }
void ListBox::setMultiSelect(int mode) {
    setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                     : mode == 2 ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}
int ListBox::TopIndex() const {
    const QModelIndex i = indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}
void ListBox::setTopIndex(int i) {
    if (QListWidgetItem* it = item(i)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// --- Frame, PictureBox ---

Frame::Frame(QWidget* parent) : Control<QGroupBox>(parent) { setFocusPolicy(Qt::NoFocus); }

PictureBox::PictureBox(QWidget* parent) : Control<QLabel>(parent) {
    setFocusPolicy(Qt::NoFocus);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QPixmap& p) {
    picture_ = p;
    setPixmap(p);
}

bool PictureBox::LoadPicture(const QString& path) {
    QImageReader reader(path);
    const QImage img = reader.read();
    if (img.isNull()) return false;
    setPicture(QPixmap::fromImage(img));
    return true;
}

// --- Timer ---

Timer::Timer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}
void Timer::setEnabled(bool b) {
    enabled_ = b;
    update();
}
void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    update();
}
void Timer::update() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
void Timer::fire() { raiseEvent(OnTimer); }

// --- Slider, ProgressBar ---

Slider::Slider(QWidget* parent) : Control<QSlider>(parent) {
    setOrientation(Qt::Horizontal);
    setTickPosition(QSlider::TicksBelow);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, [this] { raiseEvent(Change); });
    connect(this, &QSlider::sliderMoved, this, [this] { raiseEvent(Scroll); });
}

ProgressBar::ProgressBar(QWidget* parent) : Control<QProgressBar>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextVisible(false);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

bool teclaCajaQueAbre(TextBox& caja, int indice, int& rechazada, int& tecla) {
    const int t = tecla;
    tecla = 0;
    if (t == vbKeyReturn) {
        rechazada = -1;
        return true;
    }
    caja.selectAll();
    if (rechazada == indice) return false;
    rechazada = indice;
    Beep();
    decirEnCaja(caja, caja.ToolTipText());
    return false;
}

void decirEnCaja(QWidget& caja, const QString& texto, const QRect& donde) {
    if (texto.isEmpty()) return;
    const QRect r = donde.isValid() ? donde : caja.rect();
    QToolTip::showText(caja.mapToGlobal(r.bottomLeft() + QPoint(0, 1)), texto, &caja);
}

namespace controls_detail {

const QString kMarcaQueAbre = QStringLiteral("abreVentana");
// The width of its button, in pixels.
constexpr int kAnchoBotonQueAbre = 12;

// The opener's button: three dots on a small raised face, as a lookup field's button shows, narrow so
// that the box keeps most of its width for its amount.
QIcon iconoQueAbre() {
    QPixmap pm(kAnchoBotonQueAbre - 1, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(230, 230, 230));
    p.drawRoundedRect(QRectF(0.5, 1.5, kAnchoBotonQueAbre - 2, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    const double medio = (kAnchoBotonQueAbre - 1) / 2.0;
    for (double x : {medio - 2.6, medio, medio + 2.6}) p.drawEllipse(QPointF(x, 7), 0.9, 0.9);
    return QIcon(pm);
}

QToolButton* botonQueAbre(const TextBox& caja) {
    return caja.findChild<QToolButton*>(kMarcaQueAbre, Qt::FindDirectChildrenOnly);
}

// The button stands inside the box's frame at its right edge, over the room the box's right text
// margin keeps free of text.
void colocarBotonQueAbre(TextBox& caja) {
    QToolButton* b = botonQueAbre(caja);
    if (!b) return;
    QStyleOptionFrame opcion;
    opcion.initFrom(&caja);
    opcion.lineWidth =
        caja.hasFrame() ? caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &caja) : 0;
    const QRect r = caja.style()->subElementRect(QStyle::SE_LineEditContents, &opcion, &caja);
    b->setGeometry(r.right() + 1 - kAnchoBotonQueAbre, r.top(), kAnchoBotonQueAbre, r.height());
}

}  // namespace controls_detail

void marcarCajaQueAbre(TextBox& caja, bool abre) {
    namespace d = controls_detail;
    if (!abre) {
        for (QAction* a : caja.actions())
            if (a->objectName() == d::kMarcaQueAbre) {
                caja.removeAction(a);
                delete a;
            }
        if (QToolButton* b = d::botonQueAbre(caja)) {
            delete b;
            caja.setTextMargins(0, 0, 0, 0);
            caja.mostrarEntero();
        }
        return;
    }
    if (marcadaQueAbre(caja)) return;
    // The action, among the box's own, is what opens the window; the button shows and presses it. Its
    // room is kept by the box's right text margin, so the amount is fitted to what is left.
    auto* a = new QAction(d::iconoQueAbre(), QString(), &caja);
    a->setObjectName(d::kMarcaQueAbre);
    caja.QWidget::addAction(a);
    auto* b = new QToolButton(&caja);
    b->setObjectName(d::kMarcaQueAbre);
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    b->setIconSize(QSize(d::kAnchoBotonQueAbre - 1, 14));
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    caja.setTextMargins(0, 0, d::kAnchoBotonQueAbre, 0);
    d::colocarBotonQueAbre(caja);
    b->show();
    caja.mostrarEntero();
    QObject::connect(a, &QAction::triggered, &caja, [&caja] {
        if (!caja.isEnabled() || !caja.DblClick) return;
        caja.SetFocus();
        raiseEvent(caja.DblClick);
    });
}

bool marcadaQueAbre(const TextBox& caja) {
    for (const QAction* a : caja.actions())
        if (a->objectName() == controls_detail::kMarcaQueAbre) return true;
    return false;
}

void volverACaja(TextBox& caja) {
    // A locked box holds what the program wrote: nothing typed there to correct.
    if (caja.Locked() || !caja.isVisible() || !caja.isEnabled()) return;
    devolverFoco(caja);
    caja.selectAll();
}

void reescribirAntesDeTecla(TextBox& t, const QString& texto, bool retroceso) {
    if (!retroceso) {
        t.setText(texto);
        t.setCursorPosition(0);
        return;
    }
    // Written anew, the selection would be lost and the caret moved, and the key would delete nothing
    // (or another digit): a digit typed next then landed before the amount instead of replacing it.
    if (t.hasSelectedText()) return;
    const QString antes = t.Text();
    const int caret = t.cursorPosition();
    int digitos = 0;
    for (int i = 0; i < caret && i < antes.size(); ++i)
        if (antes.at(i).isDigit()) ++digitos;
    t.setText(texto);
    int pos = 0;
    for (int vistos = 0; pos < texto.size() && vistos < digitos; ++pos)
        if (texto.at(pos).isDigit()) ++vistos;
    t.setCursorPosition(pos);
}

}  // namespace platform::forms
