// The Review Desk's editor and fight views: a fight opened for editing, the setup pass with suggested
// stats, a drop review, the recommendations, the full settings, the group-size page and the discard question.
import { useState, type ComponentType } from 'react';
import { ConfirmDialog } from '../../../../ui/components/ConfirmDialog';
import { ReviewEditor } from '../../../../ui/build/review/editors/ReviewEditor';
import { FullFightSettings } from '../../../../ui/build/review/fight/FullFightSettings';
import { ReviewRecommendations } from '../../../../ui/build/review/fight/ReviewRecommendations';
import { GroupSizeStep } from '../../../../ui/build/review/GroupSizeStep';
import type { BossReview } from '../../../../ui/build/review/reviewPage';
import { bossMob, procedureCatalogAnswer } from '../../../../ui/testing/lootTesting';
import { reviewEditorSession, reviewPageFixture } from '../../../../ui/testing/reviewTesting';
import '../../../../ui/build/review/review.css';

const ignore = () => undefined;
const page = reviewPageFixture('Oskel');
const fight = page.detail[0] as BossReview;
const spider = { ...(page.mobs[1] as (typeof page.mobs)[number]), bossSize: null };
const drop: BossReview = {
  ...fight,
  key: 'drop:3263:3224',
  kind: 'drop',
  vnum: 3224,
  name: 'a chieftain’s war totem',
  display: { item: 3224, rows: [{ chance: 60, frequency: 100, mode: 'default', recommendedBossSize: 6 }] },
};
const chieftain = bossMob({
  vnum: 3263,
  short: 'the goblin chieftain',
  bossSize: 6,
  specs: { list: [['mob_cleave', 30, 0, 120, 0, 0, 0, 0, 0]] },
  forge: { tier: 0, chance: 0, theme: 0, bias: 0, cap: 0 },
  forgeZone: { theme: 2, chance: 55 },
  mythics: [
    { source: 3224, chance: 600, configuredChance: 125, override: false },
    { source: 3225, chance: 300, configuredChance: 300, override: true },
  ],
});

function Editor(props: { review: BossReview; setup?: boolean; presetSize?: number }) {
  const [session] = useState(() => reviewEditorSession([chieftain], page));
  return (
    <div className="review-desk">
      <ReviewEditor
        session={session}
        review={props.review}
        mobVnum={3263}
        setup={props.setup ?? false}
        {...(props.presetSize !== undefined && { presetSize: props.presetSize })}
        onDirtyChange={ignore}
        onBusyChange={ignore}
        onSaved={ignore}
        onClose={ignore}
      />
    </div>
  );
}

function Recommendations() {
  const [size, setSize] = useState<number | null>(6);
  return (
    <ReviewRecommendations
      review={fight}
      partySize={size}
      onPartySize={setSize}
      onEdit={ignore}
      onNote={ignore}
      onApplyPreset={ignore}
      discussion
    />
  );
}

export const reviewEditorPieces: Record<string, ComponentType> = {
  'Review editor, a fight': () => <Editor review={fight} />,
  'Review editor, setup pass with suggested stats': () => <Editor review={fight} setup presetSize={9} />,
  'Review editor, a drop': () => <Editor review={drop} />,
  'Review recommendations': Recommendations,
  'Full fight settings': () => (
    <FullFightSettings review={fight} catalog={[...procedureCatalogAnswer.rows]} onEdit={ignore} />
  ),
  'Group size step': () => (
    <GroupSizeStep boss={spider} review={fight} busy={false} editor={null} onOpen={ignore} onSkip={ignore} />
  ),
  'Discard this draft?': () => (
    <ConfirmDialog
      title="Discard this draft?"
      yes="Discard draft"
      no="Keep editing"
      danger
      onYes={ignore}
      onNo={ignore}
    >
      <p>Your unsaved changes will be discarded. Anything already saved stays published.</p>
    </ConfirmDialog>
  ),
};
