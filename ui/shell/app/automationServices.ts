/**
 * What automation reads of the main window, always as it is at the moment automation asks: the windows,
 * the side panel's buff checklists, the alert tones, the Lua runner, the autopilot and the preferences.
 */
import type { AutomationEnv } from '../../automation/automationEnv';
import type { Autopilot } from '../../automation/autopilot';
import { luaRunOf, type LuaRunner } from '../../automation/luaRunner';
import type { FramesSettings } from '../../character/framesSettings';
import { alertVolumeOf, type ClientPrefs } from '../../foundation/prefs';
import { playTone } from '../../media/tones';
import type { WindowsState } from './characterWindows';

/** The main window's state, each read when automation uses it. */
export interface AutomationSources {
  readonly windows: () => WindowsState;
  readonly prefs: () => ClientPrefs;
  readonly frames: () => FramesSettings;
  readonly autopilot: () => Autopilot;
  readonly lua: LuaRunner;
  readonly banner: (text: string) => void;
}

export function automationServices(sources: AutomationSources): AutomationEnv {
  const { windows, prefs, frames, autopilot, banner } = sources;
  // Getters, so that automation reads the frame's state at the time it asks.
  return {
    get sessions() {
      return windows().windows.map((window) => window.session);
    },
    get masterId() {
      return windows().masterId;
    },
    get focusId() {
      return windows().focusId;
    },
    get watched() {
      return [...frames().buffs.everyone, ...frames().buffs.tank];
    },
    banner,
    play: (sound) => playTone(sound, alertVolumeOf(prefs())),
    lua: luaRunOf(sources.lua, banner),
    get autopilot() {
      return autopilot();
    },
    get idleMinutes() {
      return prefs().autopilotIdle;
    },
    get notes() {
      return prefs().triggerNotes;
    },
  };
}
