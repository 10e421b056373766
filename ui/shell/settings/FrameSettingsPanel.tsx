/**
 * The frame settings: which side-panel sections show (in the main window only), which units the room and
 * party frames show, the buff checklists, and what clicks on missing buffs and on frames send. Every change
 * hands the whole new `FramesSettings` to the owner.
 */
import { useState } from 'react';
import type { FramesSettings } from '../../character/framesSettings';
import type { DockSection } from '../layout';
import { BuffClickRules, ClickRules } from './FrameClickRules';
import { checklistNames, toggledBuffName, withBuffName, type BuffList } from './frameSettingsEditing';
import { CheckRow, ChoiceRow, Hint, SettingsGroup } from './settingsControls';

/** Whether each side-panel section is shown. */
export type DockShown = Readonly<Record<DockSection, boolean>>;

export interface FrameSettingsPanelProps {
  readonly settings: FramesSettings;
  readonly characterNames: readonly string[];
  readonly onChange: (settings: FramesSettings) => void;
  readonly dock?: DockShown;
  readonly onDockToggle?: (section: DockSection) => void;
}

const dockSwitches: readonly (readonly [DockSection, string])[] = [
  ['map', 'Map'],
  ['party', 'Party frame'],
  ['room', 'In the room'],
  ['meters', 'Meters'],
];

type FrameSwitch =
  | 'showRoomCompanions'
  | 'showOtherPets'
  | 'hideFriendlyPets'
  | 'showCompanions'
  | 'showGuardians'
  | 'showGroupPets';

const roomSwitches: readonly (readonly [FrameSwitch, string])[] = [
  ['showRoomCompanions', 'Show paladin, antipaladin and druid companions in the room frame'],
  ['showOtherPets', "Show other players' charmed pets in the room frame"],
  ['hideFriendlyPets', "Hide my and my group's charmed pets from the room frame"],
];

const partySwitches: readonly (readonly [FrameSwitch, string])[] = [
  ['showCompanions', 'Show paladin, antipaladin and druid companions in the party frame'],
  ['showGuardians', 'Show paladin, antipaladin and druid companions in the buff bar'],
  ['showGroupPets', "Show other grouped players' charmed pets in the party frame"],
];

const buffShowChoices = [
  ['missing', 'Only what is missing (red)'],
  ['all', 'Every watched buff: green when active, red when missing'],
] as const;

function BuffChecklist({
  title,
  hint,
  names,
  onChange,
}: {
  readonly title: string;
  readonly hint: string;
  readonly names: readonly string[];
  readonly onChange: (names: readonly string[]) => void;
}) {
  const [text, setText] = useState('');
  const add = () => {
    onChange(withBuffName(names, text));
    setText('');
  };
  return (
    <SettingsGroup title={title}>
      <Hint>{hint}</Hint>
      <div className="buff-chips">
        {checklistNames(names).map((name) => (
          <button
            key={name}
            type="button"
            className="buff-choice"
            aria-pressed={names.includes(name)}
            onClick={() => onChange(toggledBuffName(names, name))}
          >
            {name}
          </button>
        ))}
      </div>
      <div className="settings-row">
        <input
          type="text"
          className="buff-add"
          value={text}
          placeholder="Another spell or skill, as the game names it"
          aria-label={`Add to ${title}`}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && text.trim() !== '') add();
          }}
        />
        <button type="button" disabled={text.trim() === ''} onClick={add}>
          Add
        </button>
      </div>
    </SettingsGroup>
  );
}

export function FrameSettingsPanel({
  settings,
  characterNames,
  onChange,
  dock,
  onDockToggle,
}: FrameSettingsPanelProps) {
  const change = (partial: Partial<FramesSettings>) => onChange({ ...settings, ...partial });
  const switchRow = ([name, label]: readonly [FrameSwitch, string]) => (
    <CheckRow
      key={name}
      label={label}
      checked={settings[name]}
      onChange={(checked) => change({ [name]: checked })}
    />
  );
  const changeList = (list: BuffList) => (names: readonly string[]) =>
    change({ buffs: { ...settings.buffs, [list]: names } });
  return (
    <div className="frame-settings">
      {dock && onDockToggle && (
        <SettingsGroup title="General frame options">
          <div className="settings-inline">
            {dockSwitches.map(([section, label]) => (
              <CheckRow
                key={section}
                label={label}
                checked={dock[section]}
                onChange={() => onDockToggle(section)}
              />
            ))}
          </div>
          <Hint>The same as the Map, Party, Room and Meters buttons above the frames.</Hint>
        </SettingsGroup>
      )}
      <SettingsGroup title="In the room frame options">{roomSwitches.map(switchRow)}</SettingsGroup>
      <SettingsGroup title="Party frame options">
        {partySwitches.map(switchRow)}
        <ChoiceRow
          label="Show"
          value={settings.buffShow}
          choices={buffShowChoices}
          onChange={(buffShow) => change({ buffShow })}
        />
      </SettingsGroup>
      <BuffChecklist
        title="Buffs everyone should have"
        hint="A group member missing one of these shows it in red. Sanctuary also counts Stillwater Veil and Stone Body."
        names={settings.buffs.everyone}
        onChange={changeList('everyone')}
      />
      <BuffChecklist
        title="Extra buffs for the tank"
        hint="Checked only on the group's tank (set in game with the group tank command)."
        names={settings.buffs.tank}
        onChange={changeList('tank')}
      />
      <BuffClickRules settings={settings} characterNames={characterNames} onChange={onChange} />
      <ClickRules settings={settings} characterNames={characterNames} onChange={onChange} />
    </div>
  );
}
