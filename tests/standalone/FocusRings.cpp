// Prints the controls the keyboard's focus reaches, in the order Tab walks them, one "name|x y w h" line each: the
// name a screen reader says and the area of its focus ring in design units, rounded outwards to whole units.
#include "Accessibility.h"
#include "PanelChanges.h"

#include <cmath>
#include <iostream>

int main()
{
    const auto& controls = vxgeo::panelControls().controls;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
    {
        const auto& c = controls[static_cast<std::size_t>(i)];
        if (!c.takesFocus())
            continue;
        const auto a = vx::view::focusRing(i).area();
        const auto left = std::floor(a.x), top = std::floor(a.y);
        std::cout << c.name << '|' << left << ' ' << top << ' ' << std::ceil(a.right()) - left << ' '
                  << std::ceil(a.bottom()) - top << '\n';
    }
    return 0;
}
