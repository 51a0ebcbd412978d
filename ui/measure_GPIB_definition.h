#pragma once

struct TFormDefinition;

// The window definition of the main window Form1: place, size, caption, font
// and colour, and its eight controls with their stored settings.
const TFormDefinition& Form1Definition();
