/** A character pane's props over a test session, every action a mock, and the login its tests play. */
import { act } from 'react';
import { vi } from 'vitest';
import type { CharacterPaneProps } from '../character/CharacterPane';
import { testSession, type TestPipe } from './gameSessionTesting';

export function testPane(overrides: Partial<CharacterPaneProps> = {}) {
  const { session, pipes } = testSession('telnet');
  const props: CharacterPaneProps = {
    session,
    label: 'Character 1',
    master: false,
    focused: false,
    hidden: false,
    showInput: true,
    showAll: false,
    announce: false,
    channelsInMud: false,
    quietCombat: false,
    deferLoginAnnouncement: false,
    onFocus: vi.fn(),
    onMakeMaster: vi.fn(),
    onClose: vi.fn(),
    onReconnect: vi.fn(),
    onAnotherCharacter: vi.fn(),
    onQuitClient: vi.fn(),
    focusCommandLine: vi.fn(),
    ...overrides,
  };
  return { session, pipes, props };
}

/** Connects and has the game name Aldric, a level 6 Warrior. */
export function logInPane(session: ReturnType<typeof testPane>['session'], pipes: readonly TestPipe[]): void {
  act(() => {
    session.connect();
    pipes[0].handlers.open();
    session.update({ status: { name: 'Aldric', class: 'Warrior', level: 6 } });
  });
}
