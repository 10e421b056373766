/** The builder request for what an item type's four values mean, with the spells items can cast. */
import { builderOnly, builderResult, type RequestFamily } from './family';
import { isItemType, valueCatalogue } from '../game/item-values';

export const builderValueRequests: RequestFamily = {
  'Builder.ObjectValues': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const { type, page } = params;
        if (typeof page !== 'number' || !Number.isSafeInteger(page) || page < 0)
          return builderResult(false, 'Give the item type and a page number.');
        if (typeof type !== 'string' || type.trim() === '')
          return builderResult(false, 'Name the item type.');
        if (!isItemType(type)) return builderResult(false, `There is no item type called "${type}".`);
        return { ok: true, events: [{ package: 'Builder.ObjectValues', data: valueCatalogue(type, page) }] };
      }),
  },
};
