/**
 * Gold earned this session by one game account, with its rate per hour.
 */
import { useCallback } from 'react';
import { useSubscription } from '../components/useStore';
import type { GoldTracker } from './goldTracker';

const numberFormat = new Intl.NumberFormat();

/** The tracker's figures for the account, read again on every gain and every minute. */
interface GoldFigures {
  readonly total: number;
  readonly perHour: number;
}

const sameFigures = (shown: GoldFigures, read: GoldFigures) =>
  shown.total === read.total && shown.perHour === read.perHour;

function useGold(gold: GoldTracker, account: string): GoldFigures {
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
  return useSubscription(
    subscribe,
    () => ({ total: gold.total(account), perHour: gold.perHour(account, Date.now()) }),
    sameFigures,
  );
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
