import { useId } from 'react';
import { isDesktop } from '../../host';
import type { LayoutSettings } from '../layout';
import { CheckRow, ChoiceRow, Hint, SettingsGroup } from './settingsControls';
import type { PrefsTabProps } from './prefsTab';

type InputMode = LayoutSettings['inputMode'];

/** The stored separator of what was typed: trimmed and cut to its first character; empty turns stacking off. */
export const separatorOf = (typed: string): string => Array.from(typed.trim())[0] ?? '';

const afterSending = [
  ['clear', 'Clear the input line'],
  ['keep', 'Keep it, selected'],
] as const;

const inputModes = [
  ['windows', "In each character's window"],
  ['single', 'One input, with a "send to" choice'],
] as const;

export function TypingGroup({
  prefs,
  onPrefs,
  inputMode,
  onInputMode,
}: PrefsTabProps & { readonly inputMode: InputMode; readonly onInputMode: (mode: InputMode) => void }) {
  const separatorId = useId();
  const shown = prefs.separator === '' ? ';' : prefs.separator;
  return (
    <SettingsGroup title="Typing">
      <div className="settings-row">
        <label htmlFor={separatorId}>Command stacking character</label>
        <input
          id={separatorId}
          type="text"
          className="separator-field"
          value={prefs.separator}
          onChange={(event) => onPrefs({ ...prefs, separator: separatorOf(event.target.value) })}
        />
      </div>
      <Hint>
        Example: n{shown}n{shown}open door sends three commands. Type the character twice ({shown}
        {shown}) to send it as text. A line &quot;#wait 300&quot; pauses for 300 ms. Shift+Enter starts a new
        line; multi-line commands are sent line by line, exactly as written. Clear the field to turn stacking
        off.
      </Hint>
      <ChoiceRow
        label="After sending a command"
        value={prefs.keepInput ? 'keep' : 'clear'}
        choices={afterSending}
        onChange={(choice) => onPrefs({ ...prefs, keepInput: choice === 'keep' })}
      />
      <Hint>
        {isDesktop
          ? "Optional saved-login passwords stay in this computer's credential store."
          : 'This browser client remembers character names only; enter your password when connecting.'}
      </Hint>
      <CheckRow
        label="Recent commands button beside the command line"
        checked={prefs.historyButton}
        onChange={(historyButton) => onPrefs({ ...prefs, historyButton })}
      />
      <Hint>
        The ⟲ button lists your last 20 commands. The list and the Up arrow skip one- and two-letter commands.
      </Hint>
      <ChoiceRow label="Where you type" value={inputMode} choices={inputModes} onChange={onInputMode} />
      <CheckRow
        label="Copy game text as soon as it is selected"
        checked={prefs.copyOnSelect}
        onChange={(copyOnSelect) => onPrefs({ ...prefs, copyOnSelect })}
      />
      <Hint>Drag over text in a character&apos;s window and it is on the clipboard, with no Ctrl+C.</Hint>
    </SettingsGroup>
  );
}
