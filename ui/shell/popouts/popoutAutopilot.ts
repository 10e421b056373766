/**
 * The Auto button of a character pop-out. The main window owns the automation store, so the button reads
 * the hub state's copy of it and asks the main window to switch; the state that comes back redraws it.
 */
import type { PaneAutopilot } from '../../character/CharacterPane';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import type { HubState } from '../hub/windowMessage';

export function popoutAutopilot(state: HubState, id: string, mirror: MainWindowMirror): PaneAutopilot {
  return {
    isOn: (name) => state.auto[name.toLowerCase()] === true,
    hasRules: () => state.autopilotRules.includes(id),
    onSwitch: (name, on) => mirror.tell({ t: 'auto', name, on }),
  };
}
