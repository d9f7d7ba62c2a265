#pragma once

#include "model/edidtypes.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// Editor of one 2-byte standard timing (VESA E-EDID 1.4, section 3.9): whether it is defined,
// its aspect ratio, horizontal active pixels and refresh rate, with the vertical active lines
// that follow from them. Used for the eight standard timings of the base block, the six of a
// standard timing descriptor and the standard timings of a VTB-EXT block.
//
// Works on its own copy of the record and never touches the EDID image: after a change it
// emits the whole copy. A defined timing is emitted only with a width and a refresh rate the
// user can see in the fields, so no value the user did not choose reaches the image; one whose
// two bytes would read as an unused timing is refused (editRefused) and the fields show the
// stored timing again. Ticking "Defined" fills the fields with a mode (the one held before, or
// 640 x 480 at 60 Hz) and emits it at once. A width of 248 (first byte 00), which the width
// field takes only in a timing read with it (holdWidth()), is kept while the aspect or the
// refresh rate changes.
class StandardTimingWidget : public QWidget
{
    Q_OBJECT

public:
    // square: the first aspect row reads "Square   1x1" and its height equals the width.
    StandardTimingWidget(StandardTiming *timing, bool square = false, QWidget *parent = nullptr);

    // The width the timing was read with, which the width field takes again though its range
    // does not hold it (248, a first byte of 00); 0 for none. Until it is given, the width
    // stored when the widget was made.
    void holdWidth(unsigned width);

signals:
    void editFinished(StandardTiming timing);
    // A defined timing was refused, for the reason given; nothing was emitted.
    void editRefused(const QString &reason);

public slots:
    void onSetDataParams();

private:
    unsigned heightOf(int row, unsigned width) const;
    void setEditsEnabled(bool defined);
    // Fills the controls with the timing as stored, emitting nothing.
    void showStored();
    // Fills the aspect, width and refresh controls with the mode a tick of "Defined" writes.
    void showModeToDefine();
    void warnInvalidWidth();

    bool m_square;
    StandardTiming m_timing;
    unsigned m_heldWidth = 0;   // see holdWidth()
    bool m_warningOpen = false; // a warning box is up; its focus change must not open another

    QCheckBox *m_defined = nullptr;
    QComboBox *m_aspect = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_refresh = nullptr;
};
