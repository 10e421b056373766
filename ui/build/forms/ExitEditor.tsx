import { useId, useState } from 'react';
import { NumberInput } from '../../components/NumberInput';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { RoomExit, RoomRecord } from '../model/prototypeRecord';
import { CheckField } from './fields/CheckField';
import { FormField } from './fields/FormField';
import {
  blankExit,
  canSyncReciprocal,
  doorChange,
  doorStates,
  exitButtonText,
  exitOf,
  exitPairing,
  exitStatus,
  hasDoor,
  withExitChange,
  withoutExit,
} from './roomExits';
import { toggleFlag } from './flagHelp';
import { usePreview } from './usePreview';
import './roomForm.css';

export interface ExitEditorProps {
  readonly room: RoomRecord;
  /** The game's directions, in its order. */
  readonly dirs: readonly string[];
  readonly client: BuilderClient;
  readonly onExits: (exits: RoomExit[]) => void;
}

const EXIT_NOTE =
  'These edits are staged until Save changes. Reciprocal changes require building rights in both rooms. ' +
  'Conditional door resets are edited in Zone commands.';

/** The door state choice's value for each stored state: no reset has no number of its own. */
const stateValue = (state: RoomExit['resetState']) =>
  state === null || state === undefined ? 'none' : String(state);

/**
 * A room's exits, one direction at a time: where each leads, whether the room there leads back, and its door.
 * The destination and the key are read from the game to name them and to pair the exit with its way back.
 */
export function ExitEditor({ room, dirs, client, onExits }: ExitEditorProps) {
  const keyNameId = useId();
  const [chosen, setChosen] = useState<{ room: number; dir: string } | null>(null);
  const dir =
    chosen !== null && chosen.room === room.vnum && dirs.includes(chosen.dir) ? chosen.dir : dirs[0];
  const exit = dir === undefined ? undefined : exitOf(room.exits, dir);
  const destination = usePreview(client, 'room', exit && exit.to >= 0 ? exit.to : undefined);
  const key = usePreview(client, 'obj', exit && exit.key >= 0 ? exit.key : undefined);
  if (dir === undefined) return null;

  const change = (patch: Partial<RoomExit>) => onExits(withExitChange(room.exits, dir, patch, dirs));
  const shown = exit ?? blankExit(dir);
  const pairing = exitPairing(room.vnum, exit, destination);
  const keyName = shown.key < 0 || key === undefined ? '' : key === null ? 'Key not found' : key.short;
  const syncStaged = exit?.syncReciprocal === true;

  return (
    <fieldset className="form-section exit-editor">
      <legend>Exits · all ten directions</legend>
      <div className="exit-dirs" role="group" aria-label="Directions">
        {dirs.map((each) => {
          const other = exitOf(room.exits, each);
          return (
            <button
              key={each}
              type="button"
              aria-pressed={each === dir}
              className={other && other.to !== -1 ? 'exit-dir exit-dir--leads' : 'exit-dir'}
              onClick={() => setChosen({ room: room.vnum, dir: each })}
            >
              {exitButtonText(each, other)}
            </button>
          );
        })}
      </div>
      <p className="exit-status" role="status">
        {exitStatus(dir, pairing, exit && exit.to >= 0 ? destination?.name : undefined)}
      </p>
      <div className="form-grid">
        <FormField label="Destination room (−1 removes)">
          <NumberInput min={-1} step={1} value={shown.to} onValueChange={(to) => change({ to })} />
        </FormField>
        <div className="form-field">
          <FormField label="Key object (−1 none)">
            <NumberInput
              min={-1}
              step={1}
              value={shown.key}
              aria-describedby={keyName === '' ? undefined : keyNameId}
              onValueChange={(value) => change({ key: value })}
            />
          </FormField>
          {keyName !== '' && (
            <span className="form-hint" id={keyNameId}>
              {keyName}
            </span>
          )}
        </div>
        <FormField label="Door keywords">
          <input
            type="text"
            maxLength={70}
            value={shown.keywords}
            onChange={(event) => change({ keywords: event.target.value })}
          />
        </FormField>
        <FormField label="Boot/reset door state">
          <select
            value={stateValue(shown.resetState)}
            onChange={(event) =>
              change({
                resetState:
                  doorStates.find(([state]) => stateValue(state) === event.target.value)?.[0] ?? null,
              })
            }
          >
            {doorStates.map(([state, label]) => (
              <option key={stateValue(state)} value={stateValue(state)}>
                {label}
              </option>
            ))}
          </select>
        </FormField>
      </div>
      <div className="form-row">
        <CheckField
          label="Has door"
          checked={hasDoor(shown)}
          onChange={(on) => change(doorChange(shown, on))}
        />
        <CheckField
          label="Pickproof"
          checked={shown.door.includes('PICKPROOF')}
          onChange={() => change({ door: toggleFlag(shown.door, 'PICKPROOF') })}
        />
        <CheckField
          label="Dig/update both ways"
          checked={shown.bothWays === true}
          onChange={(bothWays) => change({ bothWays })}
        />
      </div>
      <div className="form-row">
        <button
          type="button"
          disabled={syncStaged || !canSyncReciprocal(room.vnum, exit, destination)}
          onClick={() => change({ syncReciprocal: true })}
        >
          {syncStaged ? 'Reciprocal sync staged' : 'Sync door, key and reset to reciprocal'}
        </button>
        <button
          type="button"
          disabled={exit === undefined}
          onClick={() => onExits(withoutExit(room.exits, dir))}
        >
          Remove exit
        </button>
      </div>
      <FormField label="Exit look description" wide>
        <textarea
          rows={3}
          value={(shown.description ?? '').replaceAll('\r', '')}
          onChange={(event) => change({ description: event.target.value })}
        />
      </FormField>
      <p className="form-hint">{EXIT_NOTE}</p>
    </fieldset>
  );
}
