// The front panel, rendered from straight above. The placements come from layout.inc, which the panel_scene tool
// writes from the panel's geometry tables; this file holds the camera, the light, the materials and the parts.
// Units are design units (1454 x 1162, x to the right, y down the panel); height above the panel is h.
#version 3.7;

global_settings { assumed_gamma 1.0 charset utf8 max_trace_level 10 ambient_light rgb 1 }

#declare PanelW = 1454;
#declare PanelH = 1162;
#macro P(X, Y, Hgt) <X, -(Y), -(Hgt)> #end

camera {
    orthographic
    location <PanelW / 2, -PanelH / 2, -3000>
    direction z
    right x * PanelW
    up y * PanelH
}

// A soft key light from the upper left, as under a photographer's softbox, and a weak frontal fill.
light_source {
    <-900, 1100, -2600>
    color rgb <1.0, 0.985, 0.95> * 1.12
    spotlight point_at <PanelW * 0.42, -PanelH * 0.45, 0> radius 18 falloff 70 tightness 2
    area_light <420, 0, 0>, <0, 420, 0>, 7, 7
    adaptive 1 jitter circular orient
}
// The studio round the machine, seen only in what is glossy.
sky_sphere { pigment { gradient y color_map { [0 srgb 0.08] [0.6 srgb 0.3] [1 srgb 0.55] } } }
light_source { <PanelW / 2, -PanelH / 2, -4000> color rgb 0.28 shadowless }

#declare FontSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#declare FontNarrow = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
#declare FontMark = "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf";
#declare FontName = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// Materials.
#declare Navy = srgb <0.055, 0.085, 0.23>;
#declare PanelWhite = srgb <0.93, 0.92, 0.875>;
#declare Matte = finish { ambient 0.05 diffuse 0.82 specular 0.06 roughness 0.06 }
#declare Paint = texture { pigment { PanelWhite } normal { granite 0.05 scale 1.5 } finish { Matte } }
#declare Ink = texture { pigment { Navy } finish { ambient 0.03 diffuse 0.8 specular 0.12 roughness 0.04 } }
#declare InkWhite = texture { pigment { srgb <0.93, 0.93, 0.9> } finish { ambient 0.05 diffuse 0.85 } }
#declare InkBlue = texture { pigment { srgb <0.12, 0.3, 0.68> } finish { ambient 0.04 diffuse 0.8 specular 0.1 } }
#declare InkRed = texture { pigment { srgb <0.74, 0.07, 0.06> } finish { ambient 0.04 diffuse 0.8 specular 0.15 } }
#declare Plastic = finish { ambient 0.04 diffuse 0.78 specular 0.35 roughness 0.02 brilliance 1.2 }
#declare Beige = texture { pigment { srgb <0.80, 0.73, 0.58> } normal { bumps 0.04 scale 0.8 } finish { Plastic } }
#declare Cream = texture { pigment { srgb <0.90, 0.86, 0.74> } normal { bumps 0.03 scale 0.8 } finish { Plastic } }
#declare KeyGrey = texture { pigment { srgb <0.72, 0.72, 0.70> } normal { bumps 0.03 scale 0.8 } finish { Plastic } }
#declare StepBeige = texture { pigment { srgb <0.84, 0.78, 0.62> } normal { bumps 0.03 scale 0.8 } finish { Plastic } }
#declare KnobBlue = texture { pigment { srgb <0.2, 0.4, 0.76> } finish { ambient 0.03 diffuse 0.75 specular 0.55 roughness 0.012 reflection 0.03 } }
#declare KnobGrey = texture { pigment { srgb <0.36, 0.37, 0.39> } finish { ambient 0.03 diffuse 0.75 specular 0.45 roughness 0.015 } }
#declare Brushed = texture {
    pigment { srgb <0.66, 0.67, 0.69> }
    normal { onion 0.5 scale 0.22 turbulence 0.02 }
    finish { ambient 0.04 diffuse 0.62 specular 0.9 roughness 0.006 metallic reflection { 0.08, 0.2 } }
}
#declare Gap = texture { pigment { srgb 0.07 } finish { ambient 0 diffuse 0.5 } }
#declare Frame = texture { pigment { srgb <0.75, 0.67, 0.51> } normal { wood 0.08 scale <40, 2, 2> } finish { Plastic } }
#declare Strip = texture { pigment { srgb 0.06 } normal { granite 0.08 scale 2 } finish { ambient 0.02 diffuse 0.7 specular 0.1 } }
#declare Glass = texture {
    pigment { srgbf <0.012, 0.014, 0.02, 0.0> }
    finish { ambient 0 diffuse 0.3 specular 0.9 roughness 0.001 reflection { 0.02, 0.12 fresnel } }
}
#declare LedGlass = texture {
    pigment { srgb <0.035, 0.012, 0.018> }
    finish { ambient 0 diffuse 0.35 specular 0.9 roughness 0.001 reflection { 0.02, 0.1 fresnel } }
}
#declare LensBack = texture { pigment { srgb <0.62, 0.16, 0.22> } finish { ambient 0.08 diffuse 0.7 } }
#declare Lens = material {
    texture {
        pigment { srgbf <1.0, 0.56, 0.62, 0.5> }
        finish { ambient 0.12 diffuse 0.55 specular 1 roughness 0.0015 reflection { 0.03, 0.25 fresnel } }
    }
    interior { ior 1.49 }
}

// A box from (X1, Y1) to (X2, Y2) standing Hgt high, its top edges rounded with radius Rad.
#macro RoundBox(X1, Y1, X2, Y2, Hgt, Rad)
    #local R = min(Rad, min((X2 - X1) / 2, min((Y2 - Y1) / 2, Hgt)) - 0.001);
    union {
        box { P(X1 + R, Y1, 0), P(X2 - R, Y2, Hgt - R) }
        box { P(X1, Y1 + R, 0), P(X2, Y2 - R, Hgt - R) }
        box { P(X1 + R, Y1 + R, 0), P(X2 - R, Y2 - R, Hgt) }
        cylinder { P(X1 + R, Y1 + R, Hgt - R), P(X2 - R, Y1 + R, Hgt - R), R }
        cylinder { P(X1 + R, Y2 - R, Hgt - R), P(X2 - R, Y2 - R, Hgt - R), R }
        cylinder { P(X1 + R, Y1 + R, Hgt - R), P(X1 + R, Y2 - R, Hgt - R), R }
        cylinder { P(X2 - R, Y1 + R, Hgt - R), P(X2 - R, Y2 - R, Hgt - R), R }
        #for (I, 0, 3)
            #local CX = (I < 2 ? X1 + R : X2 - R);
            #local CY = (mod(I, 2) = 0 ? Y1 + R : Y2 - R);
            sphere { P(CX, CY, Hgt - R), R }
            cylinder { P(CX, CY, 0), P(CX, CY, Hgt - R), R }
        #end
    }
#end

// Printed legends: Str centred on (X, Y) (Align 0.5), or starting (0) or ending (1) at X; Cap is the capital
// height. Printing lies 0.05 above the surface it is printed on (At).
#macro Text(Str, Font, Cap, X, Y, Align, At, Tex)
    #local T = text { ttf Font Str 0.05, 0 }
    #local Mn = min_extent(T);
    #local Mx = max_extent(T);
    #local S = Cap / 0.729;
    object {
        T
        translate <-Mn.x - Align * (Mx.x - Mn.x), 0, 0>
        scale <S, S, 1>
        translate P(X, Y + Cap / 2, At + 0.1)
        texture { Tex }
    }
#end
// Condensed capitals at most Wid wide.
#macro FitText(Str, Font, Cap, Wid, X, Y, Align, At, Tex)
    #local T = text { ttf Font Str 0.05, 0 }
    #local Mn = min_extent(T);
    #local Mx = max_extent(T);
    #local S = Cap / 0.729;
    #local K = min(1, Wid / ((Mx.x - Mn.x) * S));
    object {
        T
        translate <-Mn.x - Align * (Mx.x - Mn.x), 0, 0>
        scale <S * K, S, 1>
        translate P(X, Y + Cap / 2, At + 0.1)
        texture { Tex }
    }
#end
// Outlined capitals: the letters drawn in ink and again, a little smaller in effect, in the panel's white.
#macro Outlined(Str, Font, Cap, X, Y, Align, Line)
    #for (I, 0, 15)
        #local A = I * 22.5;
        Text(Str, Font, Cap, X + Line * cos(radians(A)), Y + Line * sin(radians(A)), Align, 0, Ink)
    #end
    Text(Str, Font, Cap, X, Y, Align, 0.1, texture { Paint })
#end

// A navy box with white capitals, as over each instrument group.
#macro TitleBox(X1, Y1, X2, Y2, Str, Cap)
    object { RoundBox(X1, Y1, X2, Y2, 0.1, 1.5) texture { Ink } }
    FitText(Str, FontNarrow, Cap, X2 - X1 - 6, (X1 + X2) / 2, (Y1 + Y2) / 2, 0.5, 0.1, InkWhite)
#end
#macro SideFrame(X1, X2, Hgt)
    object { RoundBox(X1, 0, X2, PanelH, Hgt, 3) texture { Frame } }
#end
#macro BottomStrip(Y, X1, X2)
    box { P(X1, Y, 0.2), P(X2, PanelH, -1) texture { Strip } }
#end
#macro Rule(X1, Y1, X2, Y2, Tex)
    box { P(X1, Y1, 0), P(X2, Y2, 0.1) texture { Tex } }
#end

// A key standing out of a dark gap in the panel.
#macro Key(X, Y, W, H, Hgt, Tex)
    object { RoundBox(X - 1.6, Y - 1.6, X + W + 1.6, Y + H + 1.6, 0.05, 2) texture { Gap } }
    object { RoundBox(X + 0.6, Y + 0.6, X + W - 0.6, Y + H - 0.6, Hgt, min(W, H) * 0.12) texture { Tex } }
#end
// A lamp lens set into a key top (At) or the panel: glass over the dark red of the bulb's chamber.
#macro LampLens(X, Y, W, H, At, Round)
    #if (Round)
        cylinder { P(X + W / 2, Y + H / 2, At - 0.3), P(X + W / 2, Y + H / 2, At + 0.1), W / 2 + 0.6 texture { Gap } }
        intersection {
            sphere { <0, 0, 0>, 1 scale <W / 2, H / 2, 1.8> }
            plane { z, 0 }
            translate P(X + W / 2, Y + H / 2, At)
            material { Lens }
        }
    #else
        box { P(X - 0.5, Y - 0.5, At - 0.6), P(X + W + 0.5, Y + H + 0.5, At + 0.05) texture { Gap } }
        object { RoundBox(X, Y, X + W, Y + H, 1.4, min(W, H) * 0.25) translate -z * (At - 0.4) material { Lens } }
    #end
    box { P(X + 0.4, Y + 0.4, At - 0.9), P(X + W - 0.4, Y + H - 0.4, At - 0.5) texture { LensBack } }
#end

// A small blue knob: the top face (radius R) at its centre, a collar and a wide skirt below.
#macro SmallKnob(CX, CY, R)
    union {
        cylinder { <0, 0, 0>, <0, 0, -4>, 1.3 * R }
        torus { 1.3 * R - 1.2, 1.2 rotate 90 * x translate -z * 4 }
        cylinder { <0, 0, -4>, <0, 0, -5.2>, 1.3 * R - 1.2 }
        cone { <0, 0, -5>, 1.1 * R, <0, 0, -15>, R }
        torus { R - 1.6, 1.6 rotate 90 * x translate -z * 15.4 }
        cylinder { <0, 0, -15>, <0, 0, -17>, R - 1.6 }
        translate P(CX, CY, 0)
        texture { KnobBlue }
    }
#end
// A large grey knob: a fluted grip round a brushed metal cap of radius R.
#macro BigKnob(CX, CY, R)
    union {
        cylinder { <0, 0, 0>, <0, 0, -5>, 1.22 * R texture { KnobGrey } }
        torus { 1.22 * R - 1.5, 1.5 rotate 90 * x translate -z * 5 texture { KnobGrey } }
        difference {
            cone { <0, 0, -5>, 1.12 * R, <0, 0, -26>, 1.05 * R }
            #for (I, 0, 35)
                cylinder { <1.13 * R, 0, 1>, <1.07 * R, 0, -28>, 2.4 rotate z * I * 10 }
            #end
            texture { KnobGrey }
        }
        torus { 1.05 * R - 2.2, 2.2 rotate 90 * x translate -z * 26 texture { KnobGrey } }
        cylinder { <0, 0, -26>, <0, 0, -28.2>, 1.05 * R - 2.2 texture { KnobGrey } }
        cylinder { <0, 0, -28>, <0, 0, -28.6>, R texture { Brushed } }
        translate P(CX, CY, 0)
    }
#end
// The printed scale around a knob: Count ticks from -150 to +150 degrees between radii R1 and R2.
#macro Ticks(CX, CY, R1, R2, Count, Wid)
    #for (I, 0, Count - 1)
        #local A = radians(-150 + 300 * I / (Count - 1));
        #local D = <sin(A), -cos(A), 0>;
        box { <-Wid / 2, R1, 0>, <Wid / 2, R2, -0.1> rotate -z * degrees(A) translate P(CX, CY, 0) texture { Ink } }
    #end
#end

// A countersunk cross-head screw holding the panel.
#macro Screw(X, Y, R)
    cylinder { P(X, Y, -0.2), P(X, Y, 0.08), R + 0.9 texture { Gap } }
    difference {
        intersection { sphere { <0, 0, 0>, 1 scale <R, R, 0.45 * R> } plane { z, 0 } }
        box { <-R * 1.1, -0.35, -R>, <R * 1.1, 0.35, -0.25 * R> }
        box { <-0.35, -R * 1.1, -R>, <0.35, R * 1.1, -0.25 * R> }
        rotate z * 25
        translate P(X, Y, 0)
        texture { pigment { srgb <0.68, 0.68, 0.7> } finish { ambient 0.03 diffuse 0.6 specular 0.7 roughness 0.01 metallic reflection { 0.1, 0.25 } } }
    }
#end

// A dark glass window sunk below a bevelled bezel.
#macro Window(X, Y, W, H, Bezel, Tex)
    difference {
        RoundBox(X - Bezel, Y - Bezel, X + W + Bezel, Y + H + Bezel, 3, min(Bezel, 2.2))
        box { P(X, Y, -1), P(X + W, Y + H, 4) }
        texture { pigment { srgb 0.1 } finish { Plastic } }
    }
    box { P(X, Y, -0.5), P(X + W, Y + H, 0.6) texture { Tex } }
#end

#include "layout.inc"
