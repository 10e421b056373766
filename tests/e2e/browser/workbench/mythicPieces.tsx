// The named Mythic profile editor and its paired-branch panels, each over a weapon draft it keeps itself,
// so the workbench shows them as a builder meets them and a click changes them.
import { useState, type ComponentType, type ReactNode } from 'react';
import { BranchProjectionPanel } from '../../../../ui/build/loot/BranchProjectionPanel';
import type { BranchDraft, BranchHistory } from '../../../../ui/build/loot/mythicBranches';
import { MythicProfileEditor } from '../../../../ui/build/loot/MythicProfileEditor';
import type { MythicProfile } from '../../../../ui/build/loot/mythicProfile';
import { PairedStatsEditor } from '../../../../ui/build/loot/PairedStatsEditor';
import { RandomizeBranchPanel } from '../../../../ui/build/loot/RandomizeBranchPanel';
import type { ObjectRecord } from '../../../../ui/build/model/prototypeRecord';
import { builderMeta, pairedWeapon, weapon } from '../../../../ui/testing/mythicTesting';
import '../../../../ui/build/loot/mythic.css';

const meta = builderMeta();
const SUPERIOR = 3;

function Scrolling({ children }: { children: ReactNode }) {
  return <div style={{ height: '100%', overflow: 'auto', padding: 12 }}>{children}</div>;
}

function EditorPiece({ start, quality }: { start: ObjectRecord; quality?: number }) {
  const [item, setItem] = useState(start);
  const [shown, setShown] = useState(quality ?? 0);
  return (
    <Scrolling>
      <MythicProfileEditor
        item={item}
        meta={meta}
        set={(mythic_profile) => setItem({ ...item, mythic_profile })}
        qualitySelection={{ quality: shown, onQuality: setShown }}
      />
    </Scrolling>
  );
}

/** A branch draft of the paired weapon's Superior quality, kept by the piece. */
function useSuperiorDraft(): BranchDraft {
  const [profile, setProfile] = useState(pairedWeapon().mythic_profile as MythicProfile);
  const [history] = useState<BranchHistory>(() => new Map());
  return {
    profile,
    quality: SUPERIOR,
    catalog: meta.mythic_branch_ranges,
    batch: true,
    history,
    update: setProfile,
  };
}

export const mythicPieces: Record<string, ComponentType> = {
  'Mythic profile editor': () => (
    <EditorPiece start={{ ...weapon(), mythic_profile: pairedWeapon().mythic_profile }} />
  ),
  'Mythic profile editor, paired branches at Superior': () => (
    <EditorPiece start={pairedWeapon()} quality={SUPERIOR} />
  ),
  'Mythic profile editor, no profile': () => <EditorPiece start={weapon()} />,
  'Paired stats editor': () => {
    const draft = useSuperiorDraft();
    const [selected, setSelected] = useState(0);
    return (
      <Scrolling>
        <div className="mythic-editor">
          <PairedStatsEditor
            grade={draft.profile.grades[SUPERIOR]}
            applyNames={meta.apply}
            editable
            onChange={(grade) =>
              draft.update({
                ...draft.profile,
                grades: draft.profile.grades.map((each, at) => (at === SUPERIOR ? grade : each)),
              })
            }
            draft={draft}
            selected={selected}
            onSelect={setSelected}
          />
        </div>
      </Scrolling>
    );
  },
  'Random branch panel': () => {
    const draft = useSuperiorDraft();
    const [selected, setSelected] = useState(0);
    return (
      <Scrolling>
        <div className="mythic-editor">
          <RandomizeBranchPanel draft={draft} names={meta.apply} selected={selected} onSelect={setSelected} />
        </div>
      </Scrolling>
    );
  },
  'Branch projection panel': () => {
    const draft = useSuperiorDraft();
    return (
      <Scrolling>
        <div className="mythic-editor">
          <BranchProjectionPanel draft={draft} names={meta.apply} selected={0} done={() => undefined} />
        </div>
      </Scrolling>
    );
  },
};
