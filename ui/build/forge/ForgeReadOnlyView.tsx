import { useEffect, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ZoneRow } from '../zones/zoneRow';
import { loadForgeRows } from './forgeLiveTables';
import { forgeSourceSummary, type ForgeMeta } from './forgeMode';
import { ForgeTable, ForgeTabs } from './ForgeTable';
import {
  differsFromDefault,
  forgeCellTip,
  forgeTabs,
  type ForgeRow,
  type ForgeZoneRules,
} from './forgeTables';
import { readForgeZoneRules, zoneDropCells, zoneDropsIntro, zoneOverviewCells } from './forgeZoneRules';
import './forge.css';

export interface ForgeReadOnlyViewProps {
  readonly client: BuilderClient;
  /** The zones visible to this builder, as the game's zone overview sends them. */
  readonly zones: readonly ZoneRow[];
  /** The game's builder catalogues, for the Forge source they report. */
  readonly meta: ForgeMeta | null;
}

type SectionId = 'zones' | 'overview' | Exclude<(typeof forgeTabs)[number]['id'], 'zones'>;

const sections: readonly { id: SectionId; label: string }[] = [
  ...forgeTabs.map(({ id, label }) => ({ id, label })),
  { id: 'overview', label: 'Zone overview' },
];

interface Loaded {
  readonly source: readonly [BuilderClient, readonly ZoneRow[], ForgeMeta | null];
  readonly rows?: readonly ForgeRow[];
  readonly rules?: ForgeZoneRules;
  readonly error?: string;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

function DataTable({
  label,
  heads,
  rows,
}: {
  label: string;
  heads: readonly string[];
  rows: readonly (readonly string[])[];
}) {
  return (
    <table className="forge-table" aria-label={label}>
      <thead>
        <tr>
          {heads.map((head) => (
            <th scope="col" key={head}>
              {head}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((cells, index) => (
          <tr key={index}>
            {cells.map((text, column) => (
              <td key={column}>{text}</td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/**
 * The Forge of an engine that cannot write it: its tables and zone drop rules as they stand, and the zone
 * overview with each zone's effective rule. A change of client, zones or catalogues reads everything again.
 */
export function ForgeReadOnlyView({ client, zones, meta }: ForgeReadOnlyViewProps) {
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [section, setSection] = useState<SectionId>('zones');

  useEffect(() => {
    let current = true;
    const source = [client, zones, meta] as const;
    Promise.all([loadForgeRows(client), readForgeZoneRules(client)]).then(
      ([rows, rules]) => current && setLoaded({ source, rows, rules }),
      (error: unknown) => current && setLoaded({ source, error: messageOf(error) }),
    );
    return () => {
      current = false;
    };
  }, [client, zones, meta]);

  const fresh =
    loaded && loaded.source[0] === client && loaded.source[1] === zones && loaded.source[2] === meta
      ? loaded
      : null;

  const body = () => {
    if (!fresh) return <p className="forge-hint">Loading read-only Forge data…</p>;
    if (fresh.error !== undefined || !fresh.rows || !fresh.rules)
      return <p role="alert">Could not read native Forge data: {fresh.error}</p>;
    if (section === 'zones') {
      const { rules } = fresh.rules;
      return (
        <>
          <p>{zoneDropsIntro(rules.length, zones.length)}</p>
          {rules.length === 0 ? (
            <p className="forge-hint">No zone drops forged gear in this response.</p>
          ) : (
            <DataTable
              label="Zone drops"
              heads={['Zone', 'Look', 'Chance']}
              rows={rules.map(zoneDropCells)}
            />
          )}
        </>
      );
    }
    if (section === 'overview')
      return (
        <>
          <p>
            Paged Builder.ZoneOverview records, including the effective forged-drop rule returned for each
            visible zone.
          </p>
          <DataTable
            label="Zone overview"
            heads={['Zone', 'Room range', 'Reset', 'Mode', 'Auto exits', 'Effective forge rule']}
            rows={zones.map(zoneOverviewCells)}
          />
        </>
      );
    return (
      <>
        <ForgeTable
          tab={section}
          rows={fresh.rows}
          cell={(row) => (
            <span
              className={differsFromDefault(row) ? 'forge-value forge-differs' : 'forge-value'}
              title={forgeCellTip(row)}
            >
              {row[4]}
            </span>
          )}
        />
        <p className="forge-hint">
          Values are displayed with their built-in defaults and allowed ranges. This direct-engine view cannot
          change them.
        </p>
      </>
    );
  };

  return (
    <div className="forge-view">
      <p role="status">Read-only Forge view. {forgeSourceSummary(meta)}</p>
      <ForgeTabs label="Forge read-only sections" tabs={sections} chosen={section} onChoose={setSection} />
      <p className="forge-help">{forgeTabs.find((tab) => tab.id === section)?.help}</p>
      <div className="forge-panel">{body()}</div>
    </div>
  );
}
