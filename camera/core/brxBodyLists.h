#pragma once

#include <QStringList>

class QComboBox;

// The body lists that fill the camera box. Each appends display names in its own order
// and clears nothing.
void AddNikonBodiesAll(QStringList &AList);
void AddNikonBodiesVideoOnly(QStringList &AList);
void AddCanonBodiesAll(QStringList &AList);

void AddNikonBodiesAll(QComboBox &ACombo);
void AddNikonBodiesVideoOnly(QComboBox &ACombo);
void AddCanonBodiesAll(QComboBox &ACombo);
