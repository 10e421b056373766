import { useCallback, useEffect, useMemo, useReducer } from 'react';
import { buffChoices } from '../../session/party';
import type { MainFrame } from './mainFrame';
import { shownOrder, windowById } from './characterWindows';
import { targetLabel } from '../../foundation/gameTargets';
import { recentGameLines } from '../recentGameLines';
import { assignedProfile } from '../../automation/profileAssignment';
import { everyoneId } from '../../automation/profileRecords';
import { autopilotGroups } from '../../automation/ruleGroups';
import { characterClass, characterName, isPlaying } from '../../automation/sessionFacts';
import { ProfilesWindow } from '../../automation/profiles/ProfilesWindow';
import type { AutopilotCharacter, RecentLines } from '../../automation/profiles/profileWindowProps';
import { useStore } from '../../components/useStore';

/** How many of a window's latest game lines the line picker offers. */
const recentLineCount = 60;

/**
 * The Profiles window over the main frame: the live store and its writer, the character windows, and the
 * starting profile of the focused (else the first) window's character.
 */
export function ProfilesTool({
  frame,
  names,
  onClose,
}: {
  readonly frame: MainFrame;
  readonly names: ReadonlyMap<string, string>;
  readonly onClose: () => void;
}) {
  const store = useStore(frame.profiles, (profiles) => profiles.store);
  const state = useStore(frame.windows, (windows) => windows.state);
  // A group is the autopilot's state, not the store's: chosen here or typed as "#autogroup" in a game window.
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  useEffect(() => frame.onAutopilotGroupChange(redraw), [frame]);
  const ordered = shownOrder(state);
  const windowNames = ordered.map((window) => names.get(window.id) ?? window.id);
  const playing = ordered.filter((window) => isPlaying(window.session.data));
  const loggedIn = playing.map((window) => ({
    name: characterName(window.session.data),
    className: characterClass(window.session.data),
    status: window.session.data.status ?? {},
  }));
  const autopilotCharacters = (profileId: string): AutopilotCharacter[] =>
    playing.flatMap((window) => {
      const { session } = window;
      const profiles = frame.automation.profilesOf(session);
      const groups = autopilotGroups(profiles);
      if (groups.length === 0 || !profiles.some((profile) => profile.id === profileId)) return [];
      return [
        {
          id: window.id,
          label: `${characterName(session.data)} · ${targetLabel(session.gameApiUrl)}`,
          groups,
          group: frame.autopilot.autopilotGroup(session),
          auto: frame.autopilot.isAuto(session),
        },
      ];
    });
  const onAutopilotGroup = (windowId: string, group: string) => {
    const window = windowById(frame.windows.state, windowId);
    if (!window) return;
    frame.autopilot.changeAutopilotGroup(window.session, group);
  };
  const focused = windowById(state, state.focusId) ?? ordered[0];
  const focusedName = focused ? characterName(focused.session.data) : '';
  const start = focused
    ? assignedProfile(store, focusedName, characterClass(focused.session.data))?.id
    : undefined;
  const recent = useCallback(
    (): RecentLines[] =>
      frame.windows.state.windows.map((window) => ({
        name: names.get(window.id) ?? window.id,
        lines: [...new Set(recentGameLines(window.session.lines, recentLineCount).reverse())],
      })),
    [frame, names],
  );
  const onStore = useMemo(() => frame.updateStore.bind(frame), [frame]);
  return (
    <ProfilesWindow
      store={store}
      onStore={onStore}
      names={windowNames}
      windows={loggedIn}
      startProfile={start ?? everyoneId}
      recent={recent}
      recentStart={focused ? (names.get(focused.id) ?? focused.id) : ''}
      buffs={buffChoices}
      luaRunner={frame.lua}
      autopilotCharacters={autopilotCharacters}
      onAutopilotGroup={onAutopilotGroup}
      onClose={onClose}
    />
  );
}
