// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { isBindableCombo, keyComboName, type KeyChord } from './keyBindings';

function chord(key: string, code: string, modifiers: Partial<KeyChord> = {}): KeyChord {
  return { key, code, ctrlKey: false, altKey: false, shiftKey: false, metaKey: false, ...modifiers };
}

describe('key names', () => {
  it.each<[KeyChord, string]>([
    [chord('k', 'KeyK', { ctrlKey: true, altKey: true, shiftKey: true }), 'Ctrl+Alt+Shift+K'],
    [chord('k', 'KeyK', { metaKey: true }), 'Ctrl+K'],
    [chord('8', 'Numpad8'), 'Numpad8'],
    [chord('ArrowUp', 'Numpad8'), 'Numpad8'],
    [chord('F5', 'F5'), 'F5'],
    [chord('ArrowUp', 'ArrowUp', { shiftKey: true }), 'Shift+ArrowUp'],
    [chord('.', 'Period', { ctrlKey: true }), 'Ctrl+.'],
    [chord('é', 'KeyE', { altKey: true }), 'Alt+É'],
    [chord('Control', 'ControlLeft', { ctrlKey: true }), ''],
    [chord('Shift', 'ShiftLeft', { shiftKey: true }), ''],
    [chord('Meta', 'MetaLeft', { metaKey: true }), ''],
    [chord('Alt', 'AltLeft', { altKey: true }), ''],
  ])('%j is %j', (event, name) => {
    expect(keyComboName(event)).toBe(name);
  });
});

describe('bindable chords', () => {
  it.each<[string, boolean]>([
    ['Ctrl+K', true],
    ['Alt+1', true],
    ['Ctrl+Alt+Shift+K', true],
    ['F1', true],
    ['F12', true],
    ['Shift+F5', true],
    ['F123', false],
    ['Numpad8', true],
    ['Shift+NumpadAdd', true],
    ['K', false],
    ['Shift+K', false],
    ['ArrowUp', false],
    ['', false],
  ])('%j: %s', (name, bindable) => {
    expect(isBindableCombo(name)).toBe(bindable);
  });
});
