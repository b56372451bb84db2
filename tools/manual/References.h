#pragma once

#include <string>

namespace vx::manual
{
// The manual's generated reference pages, as Markdown.
std::string keyReference();       // every key in every mode, found by pressing them through the controller
std::string parameterReference(); // every parameter with its range, default and controller, from their tables
} // namespace vx::manual
