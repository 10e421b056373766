// The Forge views and the forged loot history over a small game that answers from its own tables, rules and
// record of drops, each shown as a builder meets it: some pieces choose a tab and type drafts once the view
// has drawn, as a builder's clicks and keys would.
import { useEffect, useRef, useState, type ComponentType, type ReactNode } from 'react';
import { forgeRuntimeRecords } from '../../../../ui/build/forge/forgeConfig';
import { ForgedLootHistory } from '../../../../ui/build/forge/ForgedLootHistory';
import { FORGE_REFERENCE_COMMIT, type ForgeEditMode } from '../../../../ui/build/forge/forgeMode';
import { ForgeView } from '../../../../ui/build/forge/ForgeView';
import type { ForgeRow } from '../../../../ui/build/forge/forgeTables';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import type { EngineFeatures } from '../../../../ui/session/sessionData';
import { forgeFixtureZones, ForgeTestGame, lootDrop } from '../../../../ui/testing/forgeTesting';

const ignore = () => undefined;

const meta = {
  forge_admin: true,
  forge_write_available: false,
  forge_source: {
    semantics: 'D6-only',
    referenceCommit: FORGE_REFERENCE_COMMIT,
    zoneConfigSha256: null,
    zoneRuleCount: 2,
    zoneRuleCapacity: 3,
  },
};

/** A game whose tables were tuned away from a few defaults. */
function tunedGame(schema?: string): ForgeTestGame {
  const game = new ForgeTestGame();
  const tuned: Record<string, number> = {
    'str|cap|1': 4,
    'hitroll|cost|0': 18,
    'fine|weight|0': 250000,
    'mid|budget|0': 600,
  };
  game.rows = game.rows.map((row): ForgeRow => {
    const value = tuned[`${row[1]}|${row[2]}|${row[3]}`];
    return value === undefined ? row : [row[0], row[1], row[2], row[3], value, row[5], row[6], row[7]];
  });
  if (schema !== undefined) game.schema = schema;
  return game;
}

/** Types `text` into the labelled input as a user's key presses reach React. */
function typeInto(root: HTMLElement, label: string, text: string): void {
  const input = root.querySelector<HTMLInputElement>(`input[aria-label="${label}"]`);
  if (!input) return;
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set?.call(input, text);
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

/** Once the view has drawn its tables, chooses `tab` and types the drafts. */
function Acting({
  tab,
  drafts = {},
  children,
}: {
  tab?: string;
  drafts?: Record<string, string>;
  children: ReactNode;
}) {
  const frame = useRef<HTMLDivElement>(null);
  useEffect(() => {
    let tries = 0;
    const timer = window.setInterval(() => {
      const root = frame.current;
      const button = [...(root?.querySelectorAll<HTMLButtonElement>('[role="tab"]') ?? [])].find(
        (each) => each.textContent === tab,
      );
      const ready = root?.querySelector('.forge-table, .forge-rule') !== null;
      if (root && ready && (tab === undefined || button)) {
        button?.click();
        window.setTimeout(
          () => Object.entries(drafts).forEach(([label, text]) => typeInto(root, label, text)),
          0,
        );
        window.clearInterval(timer);
      }
      if (++tries > 100) window.clearInterval(timer);
    }, 20);
    return () => window.clearInterval(timer);
  }, [tab, drafts]);
  return (
    <div ref={frame} style={{ height: '100vh', padding: 14, boxSizing: 'border-box', display: 'flex' }}>
      {children}
    </div>
  );
}

function forgePiece(
  mode: ForgeEditMode,
  options: { schema?: string; tab?: string; drafts?: Record<string, string>; features?: EngineFeatures } = {},
): ComponentType {
  return function ForgePiece() {
    const [client] = useState(() => new BuilderClient(tunedGame(options.schema).session('direct')));
    return (
      <Acting tab={options.tab} drafts={options.drafts}>
        <ForgeView
          mode={mode}
          client={client}
          zones={forgeFixtureZones}
          meta={meta}
          engineFeatures={options.features}
          onDirtyChange={ignore}
          onBusyChange={ignore}
        />
      </Acting>
    );
  };
}

function LootHistoryPiece() {
  const [session] = useState(() => {
    const game = new ForgeTestGame();
    game.history = Array.from({ length: 14 }, (_, index) => lootDrop(index + 1));
    game.legacy = [
      {
        id: 2,
        at: 1_766_900_000,
        actor: 'Vorhal',
        room: 3101,
        message: 'Aldric received a fine verdant ring.',
      },
      {
        id: 1,
        at: 1_766_800_000,
        actor: 'Vorhal',
        room: 3204,
        message: 'Mirelle received a poor ember blade.',
      },
    ];
    return game.session('direct');
  });
  return (
    <ForgedLootHistory sessions={[session]} names={new Map([[session.id, 'Vorhal']])} onClose={ignore} />
  );
}

const schemas = [...forgeRuntimeRecords.keys()];

export const forgePieces: Record<string, ComponentType> = {
  'Forge live editor: zone drops': forgePiece('edit'),
  'Forge live editor: stats with drafts': forgePiece('edit', {
    tab: 'Stats',
    drafts: { 'str cost': '12', 'dex cost': '500', 'hp ramp': '3' },
  }),
  'Forge read-only view: tiers': forgePiece('read-only', { tab: 'Tiers' }),
  'Forge read-only view: zone overview': forgePiece('read-only', { tab: 'Zone overview' }),
  'Forge configuration: zone rules': forgePiece('configuration', { drafts: { 'Zone 31 chance': '2.25' } }),
  'Forge configuration: quality with a bounded runtime': forgePiece('configuration', {
    schema: schemas[3],
    tab: 'Quality',
    drafts: { 'fine weight': '12x' },
  }),
  'Forge unavailable': forgePiece('unavailable', {
    features: {
      'builder.forge': { status: 'not-ported', detail: 'The Forge tables move to the engine next.' },
    },
  }),
  'Forged loot history': LootHistoryPiece,
};
