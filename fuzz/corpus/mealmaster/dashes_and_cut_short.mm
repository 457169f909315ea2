---------- Recipe via Meal-Master (tm) v8.02

      Title: Tea
   Servings: 2

      2    Tea bags
      2 cl Rum
     ½ c  Sugar

Brew and serve.
-----
MMMMM----- Recipe via Meal-Master (tm) v8.05
      Title: Cut short
 Categories: 
      3 x  Apples
