/**
 * Gold earned this session by one game account, with its rate per hour.
 */
import { useCallback, useRef, useSyncExternalStore } from 'react';
import type { GoldTracker } from './goldTracker';

const numberFormat = new Intl.NumberFormat();

/** The tracker's figures for the account, read again on every gain and every minute. */
function useGold(gold: GoldTracker, account: string): { total: number; perHour: number } {
  const last = useRef({ total: -1, perHour: -1 });
  const subscribe = useCallback(
    (onChange: () => void) => {
      const stop = gold.onChange(onChange);
      const timer = setInterval(onChange, 60_000);
      return () => {
        stop();
        clearInterval(timer);
      };
    },
    [gold],
  );
  return useSyncExternalStore(subscribe, () => {
    const total = gold.total(account);
    const perHour = gold.perHour(account, Date.now());
    if (total !== last.current.total || perHour !== last.current.perHour) last.current = { total, perHour };
    return last.current;
  });
}

export function GoldSummary({ gold, account }: { readonly gold: GoldTracker; readonly account: string }) {
  const { total, perHour } = useGold(gold, account);
  return (
    <div className="gold-summary">
      <div>
        Gold earned this session <strong>{numberFormat.format(total)}</strong>
      </div>
      <div className="gold-rate">{`${numberFormat.format(perHour)} coins/hour · connected characters on this account`}</div>
    </div>
  );
}
