/**
 * The Settings dialog as the main window gives it its inputs, over the real stores, for tests that change a
 * control, unmount everything and mount it again from storage.
 */
import { act, useState } from 'react';
import { loadFrames, saveFrames } from '../character/framesSettings';
import { dockSwitches, dockToggled } from '../shell/app/dockArrangement';
import { useMainLayout, useMainPrefs } from '../shell/mainWindowSettings';
import { useTheme } from '../shell/theme';
import { SettingsDialog } from '../shell/settings/SettingsDialog';
import type { SettingsTab } from '../shell/settings/settingsTabs';

export function StoredSettingsDialog({
  start,
  characterNames = [],
  onClose = () => undefined,
}: {
  readonly start?: SettingsTab;
  readonly characterNames?: readonly string[];
  readonly onClose?: () => void;
}) {
  const [prefs, setPrefs] = useMainPrefs();
  const [layout, setLayout] = useMainLayout();
  const [theme, setTheme] = useTheme();
  const [frames, setFrames] = useState(loadFrames);
  return (
    <SettingsDialog
      prefs={prefs}
      onPrefs={setPrefs}
      theme={theme}
      onTheme={setTheme}
      start={start}
      frames={frames}
      onFrames={(next) => {
        saveFrames(next);
        setFrames(next);
      }}
      characterNames={characterNames}
      dock={dockSwitches(layout)}
      onDockToggle={(section) => setLayout(dockToggled(layout, section))}
      inputMode={layout.inputMode}
      onInputMode={(inputMode) => setLayout({ inputMode })}
      musicSession={undefined}
      soundSession={undefined}
      onClose={onClose}
    />
  );
}

const panel = () => {
  const found = document.querySelector<HTMLElement>('[role="tabpanel"]');
  if (!found) throw new Error('No settings panel is shown.');
  return found;
};

/** The control of the shown tab whose accessible name (its aria-label or its label's text) is `name`. */
export function control<Control extends HTMLElement = HTMLInputElement>(
  name: string,
  root: ParentNode = panel(),
): Control {
  const named = [...root.querySelectorAll<HTMLElement>('[aria-label]')].find(
    (element) => element.getAttribute('aria-label') === name,
  );
  if (named) return named as Control;
  const label = [...root.querySelectorAll('label')].find((each) => each.textContent?.trim() === name);
  if (!label?.control) throw new Error(`No control is named ${name}.`);
  return label.control as Control;
}

/** The button of `root` whose text or accessible name is `name`. */
export function buttonNamed(name: string, root: ParentNode = document): HTMLButtonElement {
  const found = [...root.querySelectorAll('button')].find(
    (button) => button.getAttribute('aria-label') === name || button.textContent?.trim() === name,
  );
  if (!found) throw new Error(`No button is named ${name}.`);
  return found;
}

export function click(element: HTMLElement): void {
  act(() => element.click());
}

/** Chooses the option whose text is `text`, as a user's choice reaches React. */
export function choose(select: HTMLSelectElement, text: string): void {
  const option = [...select.options].find((each) => each.text === text);
  if (!option) throw new Error(`No option ${text} in ${select.getAttribute('aria-label') ?? select.id}.`);
  act(() => {
    select.value = option.value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

export function pressKey(element: Element, key: string): void {
  act(() => {
    element.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  });
}

export function openTab(label: string): void {
  const tab = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find(
    (each) => each.textContent === label,
  );
  if (!tab) throw new Error(`No tab ${label}.`);
  click(tab);
}
