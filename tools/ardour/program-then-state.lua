-- Program 5, a knob turned, the session saved and reopened, in Ardour itself (run by scripts/ardour-check.sh through
-- ardour7-lua, once per phase, each in a process of its own as a user closing and reopening Ardour would):
--   ardour7-lua program-then-state.lua create SESSION_DIR
--   ardour7-lua program-then-state.lua reopen SESSION_DIR
-- The reopen phase fails when the knob has not kept its value.

local phase, dir = arg[1], arg[2]
local name = "program-then-state"
local track = "Drums"
local program = 4          -- program 5 in the host's list, preset slot 5
local knob = 3             -- Bass Drum Decay, which program 5 sets elsewhere
local turned = 0.9
local settleMs = 500       -- long enough for many blocks on the dummy backend

local function wait(ms)
    ARDOUR.LuaAPI.usleep(ms * 1000)
end

local function plugin_insert()
    local route = Session:route_by_name(track)
    assert(not route:isnil(), "no track " .. track)
    local insert = route:nth_plugin(0):to_insert()
    assert(not insert:isnil(), "no plug-in on the track")
    return insert
end

local function knob_value(insert)
    return ARDOUR.LuaAPI.get_plugin_insert_param(insert, knob, true)
end

assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy audio backend")
assert(AudioEngine:start(false) == 0, "the audio engine did not start")

if phase == "create" then
    assert(create_session(dir, name, 48000), "cannot create a session in " .. dir)
    local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
        ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, ARDOUR.PluginInfo(), nil, nil, 1, track,
        ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    assert(tracks:size() == 1, "no MIDI track")
    local processor = ARDOUR.LuaAPI.new_plugin(Session, "Vexmor", ARDOUR.PluginType.VST3, "")
    assert(not processor:isnil(), "Ardour does not find the Vexmor VST3")
    tracks:front():add_processor_by_index(processor, 0, nil, true)
    local insert = plugin_insert()
    local plugin = insert:plugin(0)
    local preset = plugin:preset_by_uri(string.format("VST3-P:%s:%04d", plugin:unique_id(), program))
    assert(preset and preset.valid, "no program " .. (program + 1))
    assert(plugin:load_preset(preset), "program " .. (program + 1) .. " did not load")
    wait(settleMs)
    print(string.format("program %d \"%s\": knob %d at %.4f", program + 1, preset.label, knob, knob_value(insert)))
    assert(math.abs(knob_value(insert) - turned) > 0.01, "the program already has the value to turn to")
    ARDOUR.LuaAPI.set_plugin_insert_param(insert, knob, turned)
    wait(settleMs)
    print(string.format("turned: knob %d at %.4f", knob, knob_value(insert)))
    Session:save_state("")
    close_session()
elseif phase == "reopen" then
    assert(load_session(dir, name), "cannot open the session in " .. dir)
    local insert = plugin_insert()
    local first = knob_value(insert)
    wait(settleMs)
    local settled = knob_value(insert)
    print(string.format("reopened: knob %d at %.4f, after playing at %.4f (last preset \"%s\")", knob, first, settled,
        insert:plugin(0):last_preset().label))
    close_session()
    assert(math.abs(first - turned) < 1e-4 and math.abs(settled - turned) < 1e-4,
        string.format("the knob came back at %.4f instead of %.4f", settled, turned))
    print("the knob kept its value")
else
    error("usage: program-then-state.lua create|reopen SESSION_DIR")
end
