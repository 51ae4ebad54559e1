/*
 * Constructors that hand parent and text on to TsLabel.
 */
#include "foundation/widgets/BRXTsLabel.h"

BRXTsLabel::BRXTsLabel(QWidget *AParent) : TsLabel(AParent)
{}

BRXTsLabel::BRXTsLabel(const QString &AText, QWidget *AParent) : TsLabel(AText, AParent)
{}
