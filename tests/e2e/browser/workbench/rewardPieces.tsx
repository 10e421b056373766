// The named reward creator for the frost giant of Glacier Peak: choosing a starting point among two saved
// helms, and a draft resumed from its creation receipt with the question of leaving it for review.
import { useState, type ComponentType } from 'react';
import { NamedRewardCreator } from '../../../../ui/build/review/reward/NamedRewardCreator';
import { cloneAsReward } from '../../../../ui/build/review/reward/rewardDraft';
import { receiptKey, storeReceipt } from '../../../../ui/build/review/reward/rewardReceipt';
import { builderMeta } from '../../../../ui/testing/mythicTesting';
import { mobRecord } from '../../../../ui/testing/prototypeRecords';
import { frostGiant, RewardCreatorGame, rimeHelm } from '../../../../ui/testing/rewardTesting';

const ignore = () => undefined;

function Creator({ resumed }: { resumed: boolean }) {
  const [game] = useState(() => {
    const session = new RewardCreatorGame();
    const key = receiptKey(session, 'Tavrin', frostGiant.vnum);
    if (resumed)
      storeReceipt(key, {
        token: 'ab'.repeat(16),
        zone: 44,
        vnum: 4450,
        boss: mobRecord({ vnum: frostGiant.vnum }),
        draft: cloneAsReward(rimeHelm(), 'Frost Giant’s Crown', 'HEAD', builderMeta()),
      });
    else localStorage.removeItem(key);
    return session;
  });
  return (
    <div style={{ maxWidth: 760, padding: 16 }}>
      <NamedRewardCreator
        session={game}
        mob={frostGiant}
        onDirtyChange={ignore}
        onBusyChange={ignore}
        onSaved={ignore}
        onClose={ignore}
      />
    </div>
  );
}

export const rewardPieces: Record<string, ComponentType> = {
  'Named reward creator: starting points': () => <Creator resumed={false} />,
  'Named reward creator: a resumed receipt': () => <Creator resumed />,
};
