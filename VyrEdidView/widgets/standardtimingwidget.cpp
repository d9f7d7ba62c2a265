#include "standardtimingwidget.h"

#include "model/datablock.h"
#include "vyrnumbertext.h"
#include "vyruiservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// Aspect list rows: the standard-timing code of each row and its height = width * num / den.
struct AspectRow
{
    AspectRatioCode code;
    unsigned numerator;
    unsigned denominator;
};

constexpr AspectRow kAspectRows[] = {
    {AspectRatio16x10, 10, 16},
    {AspectRatio4x3, 3, 4},
    {AspectRatio5x4, 4, 5},
    {AspectRatio16x9, 9, 16},
};
constexpr int kAspectRowCount = int(sizeof(kAspectRows) / sizeof(kAspectRows[0]));

// Row of an aspect code; a code without a row shows row 0.
int rowOfAspect(AspectRatioCode code)
{
    for (int row = 0; row < kAspectRowCount; ++row) {
        if (kAspectRows[row].code == code)
            return row;
    }
    return 0;
}

// Whether a defined timing, stored, would read back as no timing at all: its two bytes would
// be 01 01, the code of an unused timing.
bool readsAsUnused(const StandardTiming &timing)
{
    EdidStandardTiming raw{};
    DataBlock::standardTimingToEdid(&timing, &raw);
    return DataBlock::isUnusedStandardTiming(raw);
}

bool hasRow(AspectRatioCode code)
{
    for (const AspectRow &row : kAspectRows) {
        if (row.code == code)
            return true;
    }
    return false;
}

// Widths the first byte can hold: (byte + 31) x 8 for bytes 0 to 255. The fields take 256 to
// 2288; 248 (a first byte of 00) is met in blocks: kept while another field changes, and taken
// again by the field of a timing read with it.
bool storableWidth(qlonglong width)
{
    return width % 8 == 0 && width >= 248 && width <= 2288;
}

// The mode a tick of "Defined" writes when the timing holds none of its own: 640 x 480 (4:3)
// at 60 Hz.
constexpr unsigned kUsualWidth = 640;
constexpr unsigned kUsualRefresh = 60;
constexpr AspectRatioCode kUsualAspect = AspectRatio4x3;

} // namespace

StandardTimingWidget::StandardTimingWidget(StandardTiming *timing, bool square, QWidget *parent)
    : QWidget(parent)
    , m_square(square)
    , m_timing(timing ? *timing : StandardTiming())
{
    m_aspect = new QComboBox(this);
    // The double and triple blanks are part of the texts.
    m_aspect->addItems({square ? tr("Square   1x1") : tr("LandScape 16x10"), tr("LandScape  4x3"),
                        tr("LandScape  5x4"), tr("LandScape  16x9")});

    m_width = new QLineEdit(this);
    holdWidth(m_timing.defined ? m_timing.width : 0);
    m_width->setToolTip(tr("Valid range 256 --> 2288, divisible by 8"));

    m_height = new QLineEdit(this);
    m_height->setReadOnly(true);

    m_refresh = new QLineEdit(this);
    m_refresh->setValidator(VyrNumberText::wholeValidator(60, 123, m_refresh));
    m_refresh->setToolTip(tr("Valid range 60 --> 123"));

    m_defined = new QCheckBox(this);

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Defined"), m_defined);
    layout->addRow(tr("Aspect Ratio:"), m_aspect);
    layout->addRow(tr("Width:"), m_width);
    layout->addRow(tr("Height:"), m_height);
    layout->addRow(tr("Refresh Rate:"), m_refresh);

    m_height->setEnabled(false);
    showStored();

    // Connected only now, so that filling the controls emits nothing.
    connect(m_aspect, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StandardTimingWidget::onSetDataParams);
    connect(m_width, &QLineEdit::editingFinished, this, &StandardTimingWidget::onSetDataParams);
    connect(m_refresh, &QLineEdit::editingFinished, this, &StandardTimingWidget::onSetDataParams);
    connect(m_defined, &QCheckBox::toggled, this, &StandardTimingWidget::onSetDataParams);
    setMinimumWidth(200);
}

void StandardTimingWidget::holdWidth(unsigned width)
{
    // The width a timing was read with is taken again, 248 (a first byte of 00) too.
    m_heldWidth = storableWidth(width) ? width : 0;
    const QValidator *previous = m_width->validator();
    m_width->setValidator(VyrNumberText::wholeValidatorHolding(
        256, 2288, m_heldWidth > 0 ? qlonglong(m_heldWidth) : 256, m_width));
    delete previous;
}

unsigned StandardTimingWidget::heightOf(int row, unsigned width) const
{
    if (row < 0 || row >= kAspectRowCount)
        return 0;
    if (row == 0 && m_square)
        return width;
    return width * kAspectRows[row].numerator / kAspectRows[row].denominator;
}

void StandardTimingWidget::showStored()
{
    const QSignalBlocker quietAspect(m_aspect);
    const QSignalBlocker quietDefined(m_defined);
    const int row = rowOfAspect(m_timing.aspect);
    m_aspect->setCurrentIndex(row);
    m_defined->setChecked(m_timing.defined);
    m_width->setText(QString::number(m_timing.width));
    m_refresh->setText(QString::number(m_timing.refreshRate));
    m_height->setText(
        QString::number(hasRow(m_timing.aspect) ? heightOf(row, m_timing.width) : 0u));
    setEditsEnabled(m_timing.defined);
}

void StandardTimingWidget::showModeToDefine()
{
    // The mode the timing held before "Defined" was cleared comes back; a timing that never
    // had one gets the usual mode. Either is written at once, so that the tick never stands
    // over an unused timing.
    const bool own = storableWidth(m_timing.width) && m_timing.refreshRate >= 60
                     && m_timing.refreshRate <= 123 && hasRow(m_timing.aspect);
    const QSignalBlocker quiet(m_aspect);
    const int row = rowOfAspect(own ? m_timing.aspect : kUsualAspect);
    m_aspect->setCurrentIndex(row);
    const unsigned width = own ? m_timing.width : kUsualWidth;
    m_width->setText(QString::number(width));
    m_refresh->setText(QString::number(own ? m_timing.refreshRate : kUsualRefresh));
    m_height->setText(QString::number(heightOf(row, width)));
}

void StandardTimingWidget::setEditsEnabled(bool defined)
{
    m_aspect->setEnabled(defined);
    m_width->setEnabled(defined);
    m_refresh->setEnabled(defined);
}

void StandardTimingWidget::warnInvalidWidth()
{
    // The box takes the focus from the field that has it, and the width field takes it back
    // afterwards: a line edit losing the focus reports editingFinished, which must not open a
    // second box.
    const QScopedValueRollback<bool> open(m_warningOpen, true);
    VyrUiService::instance()->message(VyrUiService::Icon::Warning, tr("Input data is invalid"),
                                      tr("Valid range 256 --> 2288, divisible by 8"),
                                      VyrUiService::Ok);
    m_width->setFocus();
}

void StandardTimingWidget::onSetDataParams()
{
    if (m_warningOpen)
        return;
    const bool defined = m_defined->isChecked();
    setEditsEnabled(defined);
    if (defined && !m_timing.defined)
        showModeToDefine();
    qlonglong width = 0;
    qlonglong refresh = 0;
    if (defined) {
        const bool isNumber = VyrNumberText::readWhole(m_width->text(), &width);
        if (isNumber && width % 8 != 0) {
            warnInvalidWidth();
            return;
        }
        // 2 bytes encode widths 248 to 2288 and rates 60 to 123 only; anything else in the
        // fields (empty, or still being typed) would store a mode the user never chose. The
        // width the block holds is taken as it stands where the timing was read with it, 248
        // too.
        const bool widthStored = isNumber && width == qlonglong(m_timing.width) && m_timing.defined
                                 && width == qlonglong(m_heldWidth);
        if ((!m_width->hasAcceptableInput() && !widthStored) || !m_refresh->hasAcceptableInput()
            || !isNumber || !VyrNumberText::readWhole(m_refresh->text(), &refresh))
            return;
    }
    const int row = m_aspect->currentIndex();
    const AspectRatioCode aspect = kAspectRows[qBound(0, row, kAspectRowCount - 1)].code;
    StandardTiming typed = m_timing;
    typed.defined = true;
    typed.width = unsigned(width);
    typed.refreshRate = unsigned(refresh);
    typed.aspect = aspect;
    if (defined && readsAsUnused(typed)) {
        // Stored, it would read back as no timing at all.
        const QString mode = QStringLiteral("%1x%2 at %3 Hz")
                                 .arg(width)
                                 .arg(heightOf(row, unsigned(width)))
                                 .arg(refresh);
        showStored();
        emit editRefused(tr("%1 is stored as 01 01, the code of an unused timing").arg(mode));
        return;
    }
    if (defined) {
        m_timing.width = unsigned(width);
        m_timing.refreshRate = unsigned(refresh);
    }
    m_timing.defined = defined;
    m_timing.aspect = aspect;
    emit editFinished(m_timing);
    if (defined) {
        // The fields show the mode as stored ("+0640" as 640).
        m_width->setText(QString::number(m_timing.width));
        m_refresh->setText(QString::number(m_timing.refreshRate));
        m_height->setText(QString::number(heightOf(row, m_timing.width)));
    } else {
        // An unused timing reads back as no mode in the first row, as a fresh tree shows it.
        const QSignalBlocker quiet(m_aspect);
        m_aspect->setCurrentIndex(0);
        for (QLineEdit *field : {m_width, m_height, m_refresh})
            field->setText(QStringLiteral("0"));
    }
}
