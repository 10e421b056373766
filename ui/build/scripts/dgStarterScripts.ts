/** The sample scripts the scripts guide shows, each ready to paste into a script of its host. */
import type { DgHost } from './dgWords';

export interface DgStarterScript {
  readonly host: DgHost;
  readonly text: string;
}

export const dgStarterScripts = {
  roomCommand: { host: 'room', text: 'echo The runes answer %actor.name%.\nreturn 1' },
  mobileGreet: { host: 'mob', text: 'say Welcome, %actor.name%.' },
  objectGet: { host: 'obj', text: 'echo %actor.name% lifts the relic.' },
  conditionalGreet: {
    host: 'mob',
    text: 'if %actor.level% < 10\n  say Welcome, new adventurer!\nelse\n  say Welcome back, %actor.name%.\nend',
  },
  spellBuff: { host: 'mob', text: "castlevel 30\ndg_cast 'armor' %actor.id%" },
} as const satisfies Readonly<Record<string, DgStarterScript>>;
