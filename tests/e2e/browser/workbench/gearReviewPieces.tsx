// The gear and drop reviews of the Review Desk, over a runed longsword a chieftain drops, with Oskel's suggestion.
import { useState, type ComponentType } from 'react';
import { DropRateOverview } from '../../../../ui/build/review/gear/DropRateOverview';
import { GearReview } from '../../../../ui/build/review/gear/GearReview';
import { ItemProposalPanel } from '../../../../ui/build/review/gear/ItemProposalPanel';
import { ItemReviewEditor } from '../../../../ui/build/review/gear/ItemReviewEditor';
import { dropReview, gearItem, gearMeta, itemReview } from '../../../../ui/testing/gearReviewTesting';
import type { ObjectRecord } from '../../../../ui/build/model/prototypeRecord';
import { flatProfile } from '../../../../ui/testing/mythicTesting';

const ignore = () => undefined;

function Editor() {
  const [draft, setDraft] = useState<ObjectRecord>(() => ({ ...gearItem(), mythic_profile: flatProfile() }));
  return (
    <ItemReviewEditor
      draft={draft}
      meta={gearMeta()}
      review={itemReview(flatProfile(), null)}
      set={(patch) => setDraft((current) => ({ ...current, ...patch }))}
    />
  );
}

export const gearReviewPieces: Record<string, ComponentType> = {
  'Gear review': () => <GearReview review={itemReview(flatProfile())} onEditBranches={ignore} />,
  'Gear review without a profile': () => <GearReview review={itemReview()} />,
  'Item proposal panel': () => (
    <ItemProposalPanel
      review={itemReview()}
      busy={false}
      onDraft={ignore}
      onEdit={ignore}
      onDismiss={ignore}
      onSource={ignore}
    />
  ),
  'Drop-rate overview': () => <DropRateOverview review={dropReview()} />,
  'Item review editor': Editor,
};
