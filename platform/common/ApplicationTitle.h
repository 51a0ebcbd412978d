#pragma once

#include <string>

// The backend's part of Application::SetTitle, called once the new title is
// stored: hands it to the toolkit wherever the toolkit keeps one of its own.
void ShowApplicationTitle(const std::string& title);
