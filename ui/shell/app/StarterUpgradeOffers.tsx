/**
 * The offers of newer starter rules for starter profiles the user has changed: worked out once when the main
 * window starts, shown one at a time; each answer is applied and saved before the next offer shows.
 */
import { useState } from 'react';
import { StarterUpgradeDialog } from '../../automation/profiles/StarterUpgradeDialog';
import type { ProfilesStore } from '../../automation/profileRecords';
import { answerStarterUpgrade, copyName, pendingStarterUpgrades } from '../../automation/starterUpgrades';

export interface StarterUpgradeOffersProps {
  /** The live automation store. */
  readonly store: () => ProfilesStore;
  readonly updateStore: (store: ProfilesStore) => Promise<void>;
}

export function StarterUpgradeOffers({ store, updateStore }: StarterUpgradeOffersProps) {
  const [pending] = useState(() => pendingStarterUpgrades(store()));
  const [shown, setShown] = useState(0);
  const [saving, setSaving] = useState(false);
  const starter = pending[shown];
  if (!starter || saving) return null;
  return (
    <StarterUpgradeDialog
      offerName={starter.offerName}
      copyName={copyName(starter, store().profiles)}
      onAnswer={(answer) => {
        setSaving(true);
        // A refused save still moves on: the offer is asked once, and the answer is kept for this visit.
        void updateStore(answerStarterUpgrade(store(), starter.id, answer))
          .catch(() => undefined)
          .finally(() => {
            setSaving(false);
            setShown((index) => index + 1);
          });
      }}
    />
  );
}
