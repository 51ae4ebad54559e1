#pragma once

#include "workflows/actions/brxTActionRow.h"

#include <QString>
#include <QStringList>

#include <span>

// The photographer's actions: every trigger (keys, web page, TCP/IP, sound, motion,
// speech, the return to live view after a capture) names an action by its id, command
// word, caption or pick-list position and hands the id to the dispatcher.
//
// Ids run from 0 to 87; 81 of them are assigned. The command word names the action's
// column of the shortcut table, the English caption is what the TCP/IP protocol and the
// speech mapping send, and the position orders the pick lists, whose index profiles store.
// All of them are stored data elsewhere and never change.

inline constexpr int brxActionIdLow = 0;
inline constexpr int brxActionIdHigh = 87;
inline constexpr int brxActionCount = 81;

// Every assigned action, in id order.
std::span<const brxTActionRow> brxActionRows();
// The row of an id; null for an unassigned id or one outside 0..87.
const brxTActionRow *brxActionRow(int AId);

// The command word of an id; empty for an id without one. Ids 45 to 48 give the mixed-case
// spelling ("LV_Focus_Near_Large"), which the shortcut table's columns match without
// regard to case.
QString ActionIdToCommand(int AId);
// The id whose command word is exactly AWord (upper case); 0 when none is.
int CommandToActionId(const QString &AWord);
// The id whose English caption is exactly ACaption (case-sensitive, untrimmed); -1 when none is.
int CaptionToActionId(const QString &ACaption);
// The English caption of an id; "No Action" for an id without one.
QString ActionIdToCaption(int AId);
// Appends the 81 English captions in pick-list order (position 0 first).
void FillActionCaptions(QStringList &AList);
