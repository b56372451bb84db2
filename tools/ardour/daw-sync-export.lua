-- The plug-in on DAW sync in Ardour itself, exported (run by scripts/ardour-check.sh through ardour7-lua, once per
-- phase, each in a process of its own):
--   ardour7-lua daw-sync-export.lua create SESSION_DIR VST3|LV2 [PRESET_URI]
--   ardour7-lua daw-sync-export.lua export SESSION_DIR OUT_DIR
-- create: a MIDI track with the plug-in, the VST3 on program 1, the LV2 with the given preset; saved. Between the
-- phases the caller sets the machine's sync source in the saved session. export: the first four bars of the session
-- (120 BPM, 4/4, as a new session has them) written as a 32-bit float WAV file into OUT_DIR, through the export
-- preset "Vexmor check" of the caller's Ardour configuration.

local phase, dir = arg[1], arg[2]
local name = "daw-sync"
local track = "Drums"
local bars = 4
local exportPreset = "6f3b0c1e-5a4d-4c8e-9a61-0d2f7b3e9c42"
local connectTries, connectWaitMs = 50, 100

assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy audio backend")
assert(AudioEngine:start(false) == 0, "the audio engine did not start")

if phase == "create" then
    local format, presetUri = arg[3], arg[4]
    assert(create_session(dir, name, 48000), "cannot create a session in " .. dir)
    local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
        ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, ARDOUR.PluginInfo(), nil, nil, 1, track,
        ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    assert(tracks:size() == 1, "no MIDI track")
    local processor = ARDOUR.LuaAPI.new_plugin(Session, "Vexmor", ARDOUR.PluginType[format], "")
    assert(not processor:isnil(), "Ardour does not find the Vexmor " .. format)
    tracks:front():add_processor_by_index(processor, 0, nil, true)
    local plugin = processor:to_insert():plugin(0)
    presetUri = presetUri or string.format("VST3-P:%s:0000", plugin:unique_id())
    local preset = plugin:preset_by_uri(presetUri)
    assert(preset and preset.valid, "no preset " .. presetUri)
    assert(plugin:load_preset(preset), "the preset " .. presetUri .. " did not load")
    print(string.format("%s: preset \"%s\"", format, preset.label))
    -- Ardour connects a new track to the master bus from a thread of its own, later.
    local output = tracks:front():output()
    local function connected()
        return output:audio(0):connected() and output:audio(1):connected()
    end
    for _ = 1, connectTries do
        if connected() then
            break
        end
        ARDOUR.LuaAPI.usleep(connectWaitMs * 1000)
    end
    assert(connected(), "the track's outputs never reached the master bus")
    Session:save_state("")
    close_session()
elseif phase == "export" then
    local out = arg[3]
    assert(load_session(dir, name), "cannot open the session in " .. dir)
    local samples = math.floor(bars * 4 * 60 / 120 * Session:nominal_sample_rate())
    -- Ardour's binding hands the exporter over as the error value of a failed call.
    local _, export = pcall(function() return Session:simple_export() end)
    export:set_range(0, samples)
    export:set_folder(out)
    assert(export:set_preset(exportPreset), "no export preset \"Vexmor check\"")
    assert(export:run_export(), "the export failed")
    print(string.format("exported %d bars, %d samples", bars, samples))
    close_session()
else
    error("usage: daw-sync-export.lua create SESSION_DIR VST3|LV2 [PRESET_URI] | export SESSION_DIR OUT_DIR")
end
