/*
 * Writes the layout to the one path given; exits 2 on bad arguments, 1 if writing fails.
 */
#include "Layout.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: panel_scene LAYOUT_INC\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    vxpic::writeLayout(out);
    // Closing flushes first, so the check below also sees a failed final write.
    out.close();
    if (!out)
    {
        std::cerr << "panel_scene: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
