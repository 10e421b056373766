import { ChoiceRow, CheckRow, Hint, SettingsGroup } from './settingsControls';
import type { PrefsTabProps } from './prefsTab';

const idleChoices: readonly (readonly [number, string])[] = [
  ...[2, 5, 10, 20, 30].map((minutes) => [minutes, `${minutes} minutes`] as const),
  [0, 'Never hold'],
];

export function AutomationTab({ prefs, onPrefs }: PrefsTabProps) {
  return (
    <>
      <SettingsGroup title="Triggers">
        <CheckRow
          label="Show which trigger sent a command"
          checked={prefs.triggerNotes}
          onChange={(triggerNotes) => onPrefs({ ...prefs, triggerNotes })}
        />
        <Hint>
          A command a trigger sends is marked in the game text, for example{' '}
          <code className="settings-example">{'deposit all   [trigger: ATM]'}</code>. Edit triggers under
          Profiles in the top bar.
        </Hint>
      </SettingsGroup>
      <SettingsGroup title="Autopilot">
        <ChoiceRow
          label="Hold when nobody has typed for"
          value={prefs.autopilotIdle}
          choices={idleChoices}
          onChange={(autopilotIdle) => onPrefs({ ...prefs, autopilotIdle })}
        />
        <Hint>
          Typing in any window counts for all of them. The autopilot only acts in combat, never starts a fight
          and never moves. Ctrl+. switches it off everywhere.
        </Hint>
      </SettingsGroup>
    </>
  );
}

export function BuilderTab({ prefs, onPrefs }: PrefsTabProps) {
  return (
    <SettingsGroup title="Building">
      <CheckRow
        label="Build mode: click a room title, a mob or an object in the game text to edit it"
        checked={prefs.buildMode}
        onChange={(buildMode) => onPrefs({ ...prefs, buildMode })}
      />
      <Hint>
        Only for characters with building rights, and only in zones they may edit. Selecting text still works;
        a plain click opens the editor. Immortals also get a &quot;Go to&quot; button on the map.
      </Hint>
    </SettingsGroup>
  );
}
