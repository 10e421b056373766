// The pieces the workbench page can show, each with the data it is shown with. A piece is a component
// without props that renders the real component as a user meets it.
import { useState, type ComponentType } from 'react';
import { ConfirmDialog } from '../../../../ui/components/ConfirmDialog';
import { BossGearSummary } from '../../../../ui/build/loot/BossGearSummary';
import type { ProcedureList } from '../../../../ui/build/loot/procedures';
import { SpecialProceduresEditor } from '../../../../ui/build/loot/SpecialProceduresEditor';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { ScriptedSession } from '../../../../ui/testing/builderTesting';
import { bossMob, procedureCatalogAnswer } from '../../../../ui/testing/lootTesting';
import { bossPieces } from './bossPieces';
import { forgePieces } from './forgePieces';
import { helpAssemblyPieces } from './helpAssemblyPieces';
import { lifecyclePieces } from './lifecyclePieces';
import { mobFormShots, mobPieces } from './mobPieces';
import { mythicPieces } from './mythicPieces';
import { objectPieces } from './objectPieces';
import { roomFormShots, roomPieces } from './roomPieces';
import { staffPieces } from './staffPieces';
import { scriptEditorPieces } from './scriptEditorPieces';
import { scriptsPieces } from './scriptsPieces';
import { windowPieces } from './windowPieces';
import { zoneMapPieces } from './zoneMapPieces';
import { zonePieces } from './zonePieces';
import { reviewPieces } from './reviewPieces';
import { rewardPieces } from './rewardPieces';
import { gearReviewPieces } from './gearReviewPieces';
import { reviewEditorPieces } from './reviewEditorPieces';

const ignore = () => undefined;

/** A boss's procedures with its two Forge controls among them, edited as the mob form edits them. */
function BossProcedures() {
  const [value, setValue] = useState<ProcedureList>({
    saved: true,
    unnamed: 0,
    list: [
      ['mob_cleave', 30, 0, 120, 0, 0, 0, 0, 2],
      ['forge_drop', 100, 0, 0, 0, 0, 0, 0, 0],
      ['mob_throw', 25, 0, 60, 140, 7, 0, 0, 0],
      ['forge_mythic', 100, 0, 0, 0, 0, 0, 0, 0],
      ['mob_stop_spell', 100, 0, 12, 99, 0, 0, 0, 0],
      ['pzar_maximus', 10, 1, 20, 10, 50, 3, 0, 0],
    ],
  });
  const [builder] = useState(() => new BuilderClient(new ScriptedSession()));
  return (
    <SpecialProceduresEditor
      kind="mob"
      value={value}
      catalog={procedureCatalogAnswer}
      onChange={setValue}
      builder={builder}
      bossStats={bossMob()}
    />
  );
}

/**
 * The pieces by family, each family audited by a test file of its own so that the families run side by side
 * rather than one long file at the end of a run.
 */
export const pieceFamilies = {
  forms: {
    ...mythicPieces,
    ...lifecyclePieces,
    ...objectPieces,
    ...mobPieces,
    ...roomPieces,
    ...windowPieces,
  },
  zones: { ...zoneMapPieces, ...zonePieces, ...staffPieces },
  scripts: { ...scriptEditorPieces, ...scriptsPieces, ...helpAssemblyPieces },
  fights: {
    ...bossPieces,
    ...reviewPieces,
    ...reviewEditorPieces,
    'Typed confirmation': () => (
      <ConfirmDialog
        title="Delete mob #3001?"
        yes="Delete this mob"
        typed="3001"
        danger
        onYes={ignore}
        onNo={ignore}
      >
        The guard is removed at once.
      </ConfirmDialog>
    ),
    'Special procedures editor': BossProcedures,
    'Boss gear summary': () => (
      <BossGearSummary
        mob={{
          bossSize: 9,
          zone: 30,
          reviews: [
            { kind: 'fight', vnum: 3001 },
            { kind: 'item', vnum: 9001 },
            { kind: 'item', vnum: 9002 },
          ],
        }}
        disabled={false}
        onCreate={ignore}
      />
    ),
  },
  loot: { ...forgePieces, ...rewardPieces, ...gearReviewPieces },
} satisfies Record<string, Record<string, ComponentType>>;

export type PieceFamily = keyof typeof pieceFamilies;

/** Every piece, by name. */
export const pieces: Record<string, ComponentType> = Object.assign({}, ...Object.values(pieceFamilies));

/** The prototype forms, photographed alone at the window's size once the text that shows they settled is up. */
export const formShots: Record<string, { file: string; ready: string }> = {
  ...roomFormShots,
  ...mobFormShots,
};
