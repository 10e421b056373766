import { useState, type ReactNode } from 'react';
import { resetConditionChoices } from '../forms/resetConditions';
import type { ResetRow } from '../forms/resetPlacement';
import { addKindAfter, doorStates, lineTitle, type AddStart } from './resetListView';
import {
  keptChance,
  lineMoves,
  moveOperation,
  moveTarget,
  insertOperation,
  otherCommandText,
  resetKind,
  setOperation,
  type ResetField,
  type ResetOperation,
} from './resetOperations';
import { ResetNumberField } from './ResetNumberField';
import { WearPositionPicker } from './WearPositionPicker';
import type { WearFlagCache } from './wearPositions';

export interface ResetLineProps {
  readonly row: ResetRow;
  /** Drawn under the mobile or container that holds it. */
  readonly indented: boolean;
  /** The number of lines in the zone's list. */
  readonly count: number;
  readonly dirs: readonly string[];
  readonly slots: readonly string[];
  readonly cache: WearFlagCache;
  /** A change is running: every control waits. */
  readonly disabled: boolean;
  readonly onChange: (operation: ResetOperation) => void;
  readonly onDelete: (row: ResetRow) => void;
  readonly onAdd: (start: AddStart) => void;
  readonly onRoom: (room: number) => void;
  readonly onOpenRoom: (vnum: number) => void;
}

/**
 * The choices of a line's select with the line's own value among them: a number the client has no name for is
 * offered as itself, so that the select never shows another value than the game's.
 */
const withValue = (choices: [number, string][], value: number | undefined): [number, string][] =>
  value === undefined || choices.some(([each]) => each === value)
    ? choices
    : [...choices, [value, String(value)]];

/** One command of a zone's reset list with its fields edited in place and the tools that move it. */
export function ResetLine({
  row,
  indented,
  count,
  dirs,
  slots,
  cache,
  disabled,
  onChange,
  onDelete,
  onAdd,
  onRoom,
  onOpenRoom,
}: ResetLineProps) {
  const [moveTo, setMoveTo] = useState('');
  const kind = resetKind(row.c);
  const line = row.n;
  const set = (field: ResetField) => (value: number) => onChange(setOperation(line, field, value));
  const number = (field: ResetField, value: number | undefined, label: string) => (
    <ResetNumberField
      value={value}
      label={label}
      disabled={disabled}
      kept={field === 'prob' ? keptChance : undefined}
      onCommit={set(field)}
    />
  );
  const choice = (
    field: ResetField,
    value: number | undefined,
    label: string,
    choices: [number, string][],
  ) => (
    <select
      aria-label={label}
      value={value ?? ''}
      disabled={disabled}
      onChange={(event) => set(field)(Number(event.target.value))}
    >
      {value === undefined && <option value="" />}
      {withValue(choices, value).map(([each, text]) => (
        <option key={each} value={each}>
          {text}
        </option>
      ))}
    </select>
  );
  const name = (text: string | undefined) => <span className="reset-line__name">{text || '(unnamed)'}</span>;
  const roomLink = () => (
    <button
      type="button"
      className="zone-link"
      title="Open this room"
      disabled={disabled}
      onClick={() => onOpenRoom(row.to)}
    >
      {row.toName || `#${row.to}`}
    </button>
  );
  const only = () => (
    <button type="button" disabled={disabled} onClick={() => onRoom(row.to)}>
      Only #{row.to}
    </button>
  );
  /** A tool named by its hover text, drawn as one symbol. */
  const tool = (symbol: string, name: string, className: string, onClick: () => void) => (
    <button
      type="button"
      className={className}
      aria-label={name}
      title={name}
      disabled={disabled}
      onClick={onClick}
    >
      {symbol}
    </button>
  );
  const moves = lineMoves(line, count);
  const target = moveTarget(moveTo, line, count);

  let what: ReactNode;
  switch (kind) {
    case 'mob':
    case 'object':
      what = (
        <>
          <span className="reset-line__verb">{kind === 'mob' ? 'Load mob' : 'Load object'}</span>
          {number('vnum', row.v, kind === 'mob' ? 'Mob number' : 'Object number')}
          {name(row.name)}
          <span>in room</span>
          {number('room', row.to, 'Room number')}
          {roomLink()}
        </>
      );
      break;
    case 'give':
    case 'equip':
      what = (
        <>
          <span className="reset-line__verb">{kind === 'give' ? 'Give it' : 'Equip it with'}</span>
          {number('vnum', row.v, 'Object number')}
          {name(row.name)}
          {kind === 'equip' && (
            <>
              <span>on</span>
              <WearPositionPicker
                vnum={row.v}
                value={row.slot ?? -1}
                slots={slots}
                cache={cache}
                disabled={disabled}
                onChange={set('slot')}
              />
            </>
          )}
        </>
      );
      break;
    case 'put':
      what = (
        <>
          <span className="reset-line__verb">Put</span>
          {number('vnum', row.v, 'Object number')}
          {name(row.name)}
          <span>inside</span>
          {number('container', row.to, 'Container number')}
          {name(row.toName)}
        </>
      );
      break;
    case 'door':
      what = (
        <>
          <span className="reset-line__verb">Set the door</span>
          {choice(
            'direction',
            row.dir,
            'Direction',
            dirs.map((dir, index) => [index, dir]),
          )}
          <span>of room</span>
          {number('room', row.to, 'Room number')}
          {roomLink()}
          <span>to</span>
          {choice(
            'state',
            row.state,
            'Door state',
            doorStates.map((state, index) => [index, state]),
          )}
        </>
      );
      break;
    case 'other':
      what = (
        <>
          <span className="reset-line__verb">{otherCommandText(row)}</span>
          <span className="form-hint">edit this one in the game with zedit</span>
        </>
      );
  }
  const held = kind !== 'door' && kind !== 'other';
  return (
    <li className={indented ? 'reset-line reset-line--held' : 'reset-line'} data-line={line}>
      <span className="reset-line__number" title={lineTitle(row)}>
        {line}
      </span>
      <span className="reset-line__what">
        {what}
        {held && (
          <>
            <span>max</span>
            {number('max', row.max, 'Most that can exist')}
            <span>chance</span>
            {number('prob', row.p, 'Chance, percent')}
            <span>%</span>
          </>
        )}
        {kind !== 'other' && choice('if', row.if, 'When it runs', resetConditionChoices(row.if ?? 0))}
      </span>
      <span className="reset-line__tools">
        {(kind === 'mob' || kind === 'object' || kind === 'door') && row.to >= 0 && only()}
        {kind === 'mob' && (
          <>
            <button
              type="button"
              disabled={disabled}
              onClick={() => onAdd({ kind: 'give', after: line, room: row.to })}
            >
              + Give
            </button>
            <button
              type="button"
              disabled={disabled}
              onClick={() => onAdd({ kind: 'equip', after: line, room: row.to })}
            >
              + Equip
            </button>
          </>
        )}
        {kind === 'object' && (
          <button
            type="button"
            disabled={disabled}
            onClick={() => onAdd({ kind: 'put', after: line, room: row.to, container: row.v })}
          >
            + Put item inside (P)
          </button>
        )}
        {tool('＋', 'Add a command after this one', 'reset-line__tool reset-line__tool--add', () =>
          onAdd({ kind: addKindAfter(row), after: line }),
        )}
        {moves.up &&
          tool('↑', 'Move up one line', 'reset-line__tool', () => onChange(moveOperation(line, 'up')))}
        {moves.down &&
          tool('↓', 'Move down one line', 'reset-line__tool', () => onChange(moveOperation(line, 'down')))}
        <input
          type="text"
          inputMode="numeric"
          className="reset-line__move"
          placeholder="Move to line"
          aria-label={`Move line ${line} to line`}
          title="Insert this command at another line; intervening commands keep their order"
          aria-invalid={moveTo !== '' && target === undefined}
          value={moveTo}
          disabled={disabled}
          onChange={(event) => setMoveTo(event.target.value.replace(/\D/g, ''))}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            if (target === undefined) return;
            setMoveTo('');
            onChange(insertOperation(line, target));
          }}
        />
        {tool('✕', 'Delete this command', 'reset-line__tool', () => onDelete(row))}
      </span>
    </li>
  );
}
