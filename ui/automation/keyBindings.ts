/**
 * Names of key chords, as key bindings store them ("Ctrl+Alt+Shift+K", "F5", "Numpad8"), and which chords a
 * binding may take: never plain typing, so that a binding cannot steal the letters of a command.
 */

import { sendCommandList } from '../session/commandQueue';
import { splitCommandList } from '../session/commandSplitting';
import { pickActor } from '../session/party';
import type { CharacterWindows } from './automationEnv';
import type { KeyBinding } from './profileRecords';
import { isPlaying } from './sessionFacts';

/** What naming a chord needs of a key event; a `KeyboardEvent` has it. */
export interface KeyChord {
  readonly key: string;
  readonly code: string;
  readonly ctrlKey: boolean;
  readonly altKey: boolean;
  readonly shiftKey: boolean;
  readonly metaKey: boolean;
}

/** The chord that switches the autopilot off everywhere; it comes before every binding. */
const stopAutopilotCombo = 'Ctrl+.';

const modifierKeys: ReadonlySet<string> = new Set(['Control', 'Shift', 'Alt', 'Meta']);

/**
 * The name of a chord: the modifiers "Ctrl" (Control or Meta), "Alt" and "Shift" in that order, then the key:
 * the key code for the number pad ("Numpad8"), the upper-cased character for a one-character key, else the
 * key's name ("F5", "ArrowUp"), all joined by "+". A modifier pressed alone has no name (an empty text).
 */
export function keyComboName(event: KeyChord): string {
  if (modifierKeys.has(event.key)) return '';
  const key = event.code.startsWith('Numpad')
    ? event.code
    : [...event.key].length === 1
      ? event.key.toUpperCase()
      : event.key;
  const parts = [
    ...(event.ctrlKey || event.metaKey ? ['Ctrl'] : []),
    ...(event.altKey ? ['Alt'] : []),
    ...(event.shiftKey ? ['Shift'] : []),
    key,
  ];
  return parts.join('+');
}

const keyPart = /^(?:Ctrl\+)?(?:Alt\+)?(?:Shift\+)?([\s\S]*)$/;
const functionKey = /^F\d{1,2}$/;

/** Whether a binding may take the chord: with Ctrl or Alt, or a function key, or a number-pad key. */
export function isBindableCombo(name: string): boolean {
  if (name.includes('Ctrl+') || name.includes('Alt+')) return true;
  const key = keyPart.exec(name)?.[1] ?? '';
  return functionKey.test(key) || key.startsWith('Numpad');
}

/**
 * A key press: the first binding of that chord sends its commands from the window its actor picks (among the
 * characters on the game of the selected window, else the master window), piece by piece, pauses included,
 * while that window keeps its connection. True when a binding took the key. "Ctrl+." is never a binding's:
 * it switches the autopilot off.
 */
export function pressBoundKey(
  windows: CharacterWindows,
  bindings: readonly KeyBinding[],
  chord: KeyChord | string,
): boolean {
  const name = typeof chord === 'string' ? chord : keyComboName(chord);
  if (name === '' || name === stopAutopilotCombo) return false;
  const binding = bindings.find((candidate) => candidate.combo === name);
  if (binding === undefined || binding.command.trim() === '') return false;
  const { focusId, masterId } = windows.env;
  const reference = windows.sessionById(focusId) ?? windows.sessionById(masterId);
  if (reference === undefined) return false;
  const picked = pickActor(binding.actor, windows.characters(reference), focusId, masterId);
  const target = picked && windows.sessionById(picked.id);
  if (target === undefined) return false;
  const { epoch } = target.data;
  sendCommandList(splitCommandList(binding.command), (command) => {
    if (isPlaying(target.data) && target.data.epoch === epoch) target.send(command);
  });
  return true;
}
