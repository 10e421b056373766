/**
 * One Forge tuning table laid out as the game sent it: a row per key, a column per (field, index), and
 * what each view puts in a cell. A cell the game did not send shows "·".
 */
import type { ReactNode } from 'react';
import {
  forgeGrid,
  forgeRowHeading,
  forgeTabs,
  MISSING_CELL,
  type ForgeColumn,
  type ForgeRow,
} from './forgeTables';

export interface ForgeTableProps {
  /** The table's tab id. */
  readonly tab: string;
  readonly rows: readonly ForgeRow[];
  /** The configuration editor heads a slot-like table "Rule" instead of "Slot". */
  readonly configuration?: boolean;
  /** What the cell shows; `name` is its accessible name, "<row key> <column label>". */
  readonly cell: (row: ForgeRow, name: string) => ReactNode;
}

/** An input wide enough for every value the cell allows: its widest bound in digits, plus room for the frame. */
export const forgeInputStyle = (row: ForgeRow) => ({
  width: `calc(${Math.max(String(row[6]).length, String(row[7]).length)}ch + 1.8em)`,
});

export const forgeTabLabel = (tab: string): string => forgeTabs.find((each) => each.id === tab)?.label ?? tab;

export function ForgeTable({ tab, rows, configuration = false, cell }: ForgeTableProps) {
  const grid = forgeGrid(rows, tab);
  const shown = (key: string, column: ForgeColumn) => {
    const row = grid.cell(key, column);
    return row ? cell(row, `${key} ${column.label}`) : MISSING_CELL;
  };
  return (
    <table className="forge-table" aria-label={forgeTabLabel(tab)}>
      <thead>
        <tr>
          <th scope="col">{forgeRowHeading(tab, configuration)}</th>
          {grid.columns.map((column) => (
            <th scope="col" key={`${column.field}|${column.index}`}>
              {column.label}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {grid.keys.map((key) => (
          <tr key={key}>
            <th scope="row">{key}</th>
            {grid.columns.map((column) => (
              <td key={`${column.field}|${column.index}`}>{shown(key, column)}</td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export interface ForgeTabsProps<Id extends string> {
  readonly label: string;
  readonly tabs: readonly { readonly id: Id; readonly label: string }[];
  readonly chosen: Id;
  readonly onChoose: (id: Id) => void;
}

/** The row of tab buttons over a Forge view. */
export function ForgeTabs<Id extends string>({ label, tabs, chosen, onChoose }: ForgeTabsProps<Id>) {
  return (
    <div className="forge-tabs" role="tablist" aria-label={label}>
      {tabs.map((tab) => (
        <button
          type="button"
          role="tab"
          key={tab.id}
          aria-selected={tab.id === chosen}
          onClick={() => onChoose(tab.id)}
        >
          {tab.label}
        </button>
      ))}
    </div>
  );
}
