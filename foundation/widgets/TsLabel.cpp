/*
 * Constructors that pass parent and text straight to QLabel.
 */
#include "foundation/widgets/TsLabel.h"

TsLabel::TsLabel(QWidget *AParent) : QLabel(AParent)
{}

TsLabel::TsLabel(const QString &AText, QWidget *AParent) : QLabel(AText, AParent)
{}
